// Back-annotation: schematic pins take their pads' nets.
#include <gtest/gtest.h>

#include "hostapp/annotate/BackAnnotation.h"
#include "support/BoardTestData.h"

namespace {

using namespace boardtest;
namespace d = hostapp::design;

// Builds a schematic pin that has only a designator and a net set; every other field keeps its
// default.
d::SchPinData Pin(std::string designator, std::string net) {
    d::SchPinData pin;
    pin.designator = std::move(designator);
    pin.net = std::move(net);
    return pin;
}

// U1's board id carries a sheet path before its last backslash segment, and the test expects it to
// match the schematic's plain U1ID.
TEST(BackAnnotate, EveryPinWithAPadTakesItsNetAndEachChangeIsListed) {
    d::DesignData design;
    design.board = Board({"A", "B", "C"});
    // U1's pads 1 and 2 were swapped on the board; pad 3 kept its net; J1 has no pad 9.
    design.board->components = {
        Component("U1", "\\\\SHEET\\\\U1ID",
                  {Pad("1", 0, 0, "B"), Pad("2", 2, 0, "A"), Pad("3", 4, 0, "C")}),
        Component("J1", "J1ID", {Pad("1", 0, 5, "")})};
    d::SheetData sheet;
    sheet.file = "main.sch";
    d::SchComponentData u1;
    u1.uniqueId = "U1ID";
    u1.designator = "U1";
    u1.pins = {Pin("1", "A"), Pin("2", "B"), Pin("3", "C")};
    d::SchComponentData j1;
    j1.uniqueId = "J1ID";
    j1.designator = "J1";
    j1.pins = {Pin("1", "A"), Pin("9", "C")};
    // R9 has no board component, so it must come through untouched.
    d::SchComponentData offBoard;
    offBoard.uniqueId = "R9ID";
    offBoard.designator = "R9";
    offBoard.pins = {Pin("1", "A")};
    sheet.components = {u1, j1, offBoard};
    design.schematics = {sheet};

    // Three pins should change: U1 pin 1 from A to B, U1 pin 2 from B to A, and J1 pin 1 from A to
    // empty, because its pad has no net. U1 pin 3 already has C, J1 pin 9 has no pad, and R9 has
    // no part on the board.
    const auto changes = hostapp::BackAnnotate(design);

    // The list follows the order of components on the sheet and then of their pins, which fixes
    // the indices checked here.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].designator, "U1");
    EXPECT_EQ(changes[0].pin, "1");
    EXPECT_EQ(changes[0].oldNet, "A");
    EXPECT_EQ(changes[0].newNet, "B");
    EXPECT_EQ(changes[1].pin, "2");
    EXPECT_EQ(changes[2].designator, "J1");
    EXPECT_EQ(changes[2].newNet, "");
    const auto& pins = design.schematics[0].components;
    EXPECT_EQ(pins[0].pins[0].net, "B");
    EXPECT_EQ(pins[0].pins[1].net, "A");
    EXPECT_EQ(pins[0].pins[2].net, "C");
    EXPECT_EQ(pins[1].pins[0].net, "");
    EXPECT_EQ(pins[1].pins[1].net, "C") << "a pin without pad keeps its net";
    EXPECT_EQ(pins[2].pins[0].net, "A") << "a component without board part keeps its nets";
    // Running it again on the annotated design must report no changes.
    EXPECT_TRUE(hostapp::BackAnnotate(design).empty()) << "a second pass changes nothing";
}

}  // namespace
