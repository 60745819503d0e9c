/*
 * Reads a KiCad netlist fixture and passes it to the board import. Checks that the multi-unit
 * symbol U1 becomes one schematic entry per unit, with pin names and types taken from the netlist,
 * and that the result still round-trips through the design serializer. Also checks that text which
 * is not a netlist is refused.
 */
#include "kicad/board/Netlist.h"

#include <gtest/gtest.h>

#include "hostapp/design/DesignFile.h"
#include "kicad/board/KicadImport.h"
#include "support/TestFiles.h"

namespace tessaro::test {
namespace {

TEST(KicadNetlist, GivesOneSchematicEntryPerUnitWithTheNetlistsPinNames) {
    const kicad::Netlist netlist = kicad::ReadNetlist(ReadText(FixturePath("kicad/board-v8.net")));
    const auto imported = kicad::ImportBoard(ReadText(FixturePath("kicad/board-v8.kicad_pcb")),
                                             "board-v8.kicad_pcb", &netlist);
    // Entries are collected by designator in schematic order, so u1[0] is expected to be unit 1
    // and u1[1] unit 2.
    std::vector<const hostapp::design::SchComponentData*> u1;
    for (const auto& entry : imported.design.schematics[0].components)
        if (entry.designator == "U1") u1.push_back(&entry);
    ASSERT_EQ(u1.size(), 2u);
    EXPECT_EQ(u1[0]->part, 1);
    EXPECT_EQ(u1[1]->part, 2);
    EXPECT_EQ(u1[1]->partCount, 2);
    EXPECT_EQ(u1[0]->libraryReference, "MINI");
    // Unit A: pins 1 and 2, and pin 4 that no unit names; unit B: pin 3.
    ASSERT_EQ(u1[0]->pins.size(), 3u);
    EXPECT_EQ(u1[0]->pins[0].name, "IO0_BANK1") << "the net's pin function wins";
    EXPECT_EQ(u1[0]->pins[1].name, "IO1");
    // This pin is checked by designator because its unit assignment, not its name, is what the
    // test pins down.
    EXPECT_EQ(u1[0]->pins[2].designator, "4");
    EXPECT_EQ(u1[0]->pins[2].type, "Power");
    ASSERT_EQ(u1[1]->pins.size(), 1u);
    EXPECT_EQ(u1[1]->pins[0].name, "CLK");
    EXPECT_EQ(u1[1]->pins[0].type, "Input");
    // The design with units reads back.
    EXPECT_NO_THROW(
        hostapp::design::ParseDesign(hostapp::design::SerializeDesign(imported.design), "d.json"));
}

TEST(KicadNetlist, RefusesWhatIsNotANetlist) {
    // The text is well-formed, so the expected error is KicadError for the wrong kind of file, not
    // SExprError for broken syntax.
    EXPECT_THROW(kicad::ReadNetlist("(kicad_pcb (version 1))"), kicad::KicadError);
}

}  // namespace
}  // namespace tessaro::test
