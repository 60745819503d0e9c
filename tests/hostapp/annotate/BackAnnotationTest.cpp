// Back-annotation: schematic pins take their pads' nets.
#include <gtest/gtest.h>

#include "hostapp/annotate/BackAnnotation.h"
#include "support/DesignBuilder.h"

namespace tessaro::test {
namespace {

// The board's U1 has a sheet path before its last backslash segment, and the test expects it to
// match the schematic's plain U1ID.
TEST(BackAnnotate, EveryPinWithAPadTakesItsNetAndEachChangeIsListed) {
    design::DesignData data;
    data.board = Board({"A", "B", "C"});
    // U1's pads 1 and 2 were swapped on the board; pad 3 kept its net; J1 has no pad 9.
    data.board->components = {
        Component("U1", "\\\\SHEET\\\\U1ID",
                  {Pad("1", 0, 0, "B"), Pad("2", 2, 0, "A"), Pad("3", 4, 0, "C")}),
        Component("J1", "J1ID", {Pad("1", 0, 5, "")})};
    design::SheetData sheet;
    sheet.file = "main.sch";
    sheet.components = {Sch("U1", "U1ID", {{"1", "A"}, {"2", "B"}, {"3", "C"}}),
                        Sch("J1", "J1ID", {{"1", "A"}, {"9", "C"}}),
                        Sch("R9", "R9ID", {{"1", "A"}})};
    data.schematics = {sheet};

    // Expected changes: U1 pin 1 goes A to B, pin 2 goes B to A, and J1 pin 1 goes A to empty
    // because its pad has no net. U1 pin 3 keeps C, so it is not listed; J1 pin 9 and all of R9
    // have nothing to match.
    const auto changes = hostapp::BackAnnotate(data);

    // The changes come in sheet order of component, then pin, which is why the indices 0, 1 and 2
    // line up.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].designator, "U1");
    EXPECT_EQ(changes[0].pin, "1");
    EXPECT_EQ(changes[0].oldNet, "A");
    EXPECT_EQ(changes[0].newNet, "B");
    EXPECT_EQ(changes[1].pin, "2");
    EXPECT_EQ(changes[2].designator, "J1");
    EXPECT_EQ(changes[2].newNet, "");
    const auto& sch = data.schematics[0].components;
    EXPECT_EQ(sch[0].pins[0].net, "B");
    EXPECT_EQ(sch[0].pins[1].net, "A");
    EXPECT_EQ(sch[0].pins[2].net, "C");
    EXPECT_EQ(sch[1].pins[0].net, "");
    EXPECT_EQ(sch[1].pins[1].net, "C") << "a pin without pad keeps its net";
    EXPECT_EQ(sch[2].pins[0].net, "A") << "a component without board part keeps its nets";
    // Once the pins carry their pads' nets, a repeat pass finds nothing left to change.
    EXPECT_TRUE(hostapp::BackAnnotate(data).empty()) << "a second pass changes nothing";
}

}  // namespace
}  // namespace tessaro::test
