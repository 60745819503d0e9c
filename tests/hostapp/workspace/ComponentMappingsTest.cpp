// Matching schematic components to board components by the last segment of their unique ids.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/Workspace.h"
#include "hostapp/HostApplication.h"
#include "platform/Platform.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using hostapp::HostApplication;
using platform::Narrow;
using platform::Widen;

// Pairs a designator with its unique id; the same shape describes both schematic and board
// components in a case.
struct Named {
    std::string designator;
    std::string uniqueId;
};

struct MappingCase {
    const char* name;
    std::vector<Named> schematic;
    std::vector<Named> board;
    std::vector<std::pair<std::string, std::string>> matched;  // schematic, board designators
    // Expected DM_UnmatchedCount, which counts leftovers on both sides: in UnmatchedOnBothSides,
    // schematic C1 and board J9 find no partner, giving 2.
    int unmatched;
    // Lets gtest print a case by its name instead of dumping its fields.
    friend void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }
};

// Builds on the demo design but replaces every schematic with one sheet, main.sch, holding only
// the case's schematic components with pins 1 and 2. The board keeps only the case's components,
// each with pads 1 and 2, so nothing from the demo can pair or add to the unmatched count.
design::DesignData MappingDesign(const MappingCase& c) {
    design::DesignData design = WorkspaceDemo();
    design.schematics = {{"main.sch", {}}};
    for (const auto& s : c.schematic)
        design.schematics[0].components.push_back(
            Sch(s.designator, s.uniqueId, {{"1", ""}, {"2", ""}}));
    // Without this clear, the demo's own board components would stay and change both the pairs and
    // the unmatched count.
    design.board->components.clear();
    for (const auto& b : c.board)
        design.board->components.push_back(PadRow(b.designator, b.uniqueId, {"1", "2"}));
    return design;
}

class Mappings : public testing::TestWithParam<MappingCase> {};

// Reads every matched pair by index and compares the whole list in order, so the expected order
// matters. In SameIds the board lists U2 first, yet the pairs come out U1 then U2, following
// schematic order.
TEST_P(Mappings, PairInSchematicOrderAndCountTheRest) {
    const auto& c = GetParam();
    HostApplication app(MappingDesign(c), kDemoFolder);
    // The project is reached through the board document; the mappings are then asked for that same
    // board path.
    auto* project = app.Workspace()->DM_GetDocumentFromPath(Widen(app.BoardPath()))->DM_Project();
    auto* mappings = project->DM_ComponentMappings(Widen(app.BoardPath()));
    ASSERT_NE(mappings, nullptr);
    std::vector<std::pair<std::string, std::string>> matched;
    for (int i = 0; i < mappings->DM_MatchedCount(); ++i) {
        auto* source = mappings->DM_MatchedSourceComponent(i);
        auto* target = mappings->DM_MatchedTargetComponent(i);
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        matched.emplace_back(Narrow(source->DM_PhysicalDesignator()),
                             Narrow(target->DM_PhysicalDesignator()));
    }
    EXPECT_EQ(matched, c.matched);
    EXPECT_EQ(mappings->DM_UnmatchedCount(), c.unmatched);
    // An index equal to the matched count yields nullptr rather than raising, which the loop bound
    // above relies on.
    EXPECT_EQ(mappings->DM_MatchedSourceComponent(mappings->DM_MatchedCount()), nullptr);
}

// Only the segment after the last backslash is compared: "\\S1\\S2\\A2" and "\\OTHER\\A2" both end
// in A2. When two schematic components share an id, the earlier one in schematic order takes the
// board component and the later one stays unmatched. When two board ids match one schematic id
// ("A1" and "a1"), the earlier board component is used and the other is left over.
const MappingCase kMappingCases[] = {
    {"SameIds",
     {{"U1", "A1"}, {"U2", "A2"}},
     {{"U2", "A2"}, {"U1", "A1"}},
     {{"U1", "U1"}, {"U2", "U2"}},
     0},
    {"LastSegmentOfPaths",
     {{"U1", "\\S1\\A1"}, {"U2", "\\S1\\S2\\A2"}},
     {{"X1", "A1"}, {"X2", "\\OTHER\\A2"}},
     {{"U1", "X1"}, {"U2", "X2"}},
     0},
    {"CaseDoesNotMatter", {{"U1", "abc"}}, {{"U1", "ABC"}}, {{"U1", "U1"}}, 0},
    {"UnmatchedOnBothSides",
     {{"U1", "A1"}, {"C1", "C9"}},
     {{"U1", "A1"}, {"J9", "J9"}},
     {{"U1", "U1"}},
     2},
    {"SecondSchematicClaimantStaysUnmatched",
     {{"U1", "\\X\\A1"}, {"U2", "\\Y\\A1"}},
     {{"B1", "A1"}},
     {{"U1", "B1"}},
     1},
    {"DuplicateBoardIdsPairInBoardOrder",
     {{"U1", "A1"}},
     {{"B1", "A1"}, {"B2", "a1"}},
     {{"U1", "B1"}},
     1},
    {"NothingOnTheBoard", {{"U1", "A1"}}, {}, {}, 1},
};

INSTANTIATE_TEST_SUITE_P(Workspace, Mappings, testing::ValuesIn(kMappingCases), ByPrinted());

// Uses the full demo design, not a case design, so the pairs here are the demo's own components.
TEST(MappingTargets, CarryTheBoardSidesIdentityAndPads) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    auto* project = app.Workspace()->DM_GetDocumentFromPath(Widen(app.BoardPath()))->DM_Project();
    auto* mappings = project->DM_ComponentMappings(Widen(app.BoardPath()));
    ASSERT_NE(mappings, nullptr);
    // U1 and R1 pair (R1 by case); C1 has no footprint and J9 no symbol.
    ASSERT_EQ(mappings->DM_MatchedCount(), 2);
    EXPECT_EQ(mappings->DM_UnmatchedCount(), 2);

    auto* source = mappings->DM_MatchedSourceComponent(0);
    auto* compiled = project->DM_DocumentFlattened();
    // Same pointer, not a copy: the matched source is the very component that the flattened
    // document returns at index 0.
    EXPECT_EQ(source, compiled->DM_Components(0));  // the compiled component itself
    auto* target = mappings->DM_MatchedTargetComponent(0);
    EXPECT_EQ(target->DM_UniqueId(), u"C0FFEE01");
    EXPECT_EQ(target->DM_PhysicalDesignator(), u"U1");
    // The target carries the board side's pads: there are six, and index 4 holds pad number "5",
    // whose grouping value is the component's designator.
    ASSERT_EQ(target->DM_PinCount(), 6);
    EXPECT_EQ(target->DM_Pins(4)->DM_PinNumber(), u"5");
    EXPECT_EQ(target->DM_Pins(4)->DM_GroupingValue(), u"U1");
    EXPECT_EQ(mappings->DM_MatchedTargetComponent(1)->DM_UniqueId(), u"r0000001");

    // Asked again, the same mappings.
    EXPECT_EQ(project->DM_ComponentMappings(Widen(app.BoardPath())), mappings);
}

// Mappings exist only for the project's own board path, and only once the project is compiled.
TEST(MappingTargets, NoneForOtherPathsOrWithoutCompiledDesign) {
    {
        HostApplication app(WorkspaceDemo(), kDemoFolder);
        auto* project =
            app.Workspace()->DM_GetDocumentFromPath(Widen(app.BoardPath()))->DM_Project();
        EXPECT_EQ(project->DM_ComponentMappings(Widen(DemoPath("other.pcb"))), nullptr);
        // Differs from the board path only in letter case, yet still finds the mappings, so the
        // path comparison ignores case.
        EXPECT_NE(project->DM_ComponentMappings(Widen(DemoPath("DEMO.PCB"))), nullptr);
    }
    {
        design::DesignData design = WorkspaceDemo();
        design.project->compiled = false;
        HostApplication app(design, kDemoFolder);
        auto* project =
            app.Workspace()->DM_GetDocumentFromPath(Widen(app.BoardPath()))->DM_Project();
        EXPECT_EQ(project->DM_ComponentMappings(Widen(app.BoardPath())), nullptr);
        project->DM_Compile();
        EXPECT_NE(project->DM_ComponentMappings(Widen(app.BoardPath())), nullptr);
    }
    {
        // A board among the free documents is no board of the project.
        design::DesignData design = WorkspaceDemo();
        // The board is listed among the free documents, so the project has to be reached through
        // main.sch instead.
        design.freeDocuments = {"demo.pcb"};
        HostApplication app(design, kDemoFolder);
        auto* project =
            app.Workspace()->DM_GetDocumentFromPath(Widen(DemoPath("main.sch")))->DM_Project();
        EXPECT_EQ(project->DM_ComponentMappings(Widen(app.BoardPath())), nullptr);
    }
}

}  // namespace
}  // namespace tessaro::test
