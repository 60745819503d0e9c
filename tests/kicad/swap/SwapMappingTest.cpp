/*
 * Tests ApplySwapFile, which writes a parsed swap file onto a design. Switches go onto footprints;
 * pin, pair and part group ids go onto schematic pins; units become sub-parts with pin sequences;
 * and differential pairs go onto both board and project. SwapFileFromDesign reads these back into
 * a swap file. Board builds a small design, and a failed apply must throw DesignFileError and
 * leave the design unchanged. SuffixRulePairs, which pairs nets by their name endings, is tested
 * on its own.
 */
#include "kicad/swap/SwapMapping.h"

#include <gtest/gtest.h>

#include <ostream>

#include "hostapp/design/DesignFile.h"
#include "kicad/swap/DifferentialPairs.h"
#include "support/ParamNames.h"

namespace hostapp::design {
// Failures show pairs as their names and nets.
void PrintTo(const DifferentialPairData& pair, std::ostream* os) {
    *os << pair.name << "(" << pair.positive << ", " << pair.negative << ")";
}
}  // namespace hostapp::design

namespace tessaro::test {
namespace {

using hostapp::design::BoardComponentData;
using hostapp::design::DesignData;
using hostapp::design::DesignFileError;
using hostapp::design::DifferentialPairData;
using hostapp::design::PadData;
using hostapp::design::SchComponentData;
using hostapp::design::SchPinData;

// onSchematic false makes a footprint pad with no symbol pin, like U6's pad 17.
struct Pad {
    std::string number;
    std::string net;
    bool onSchematic = true;
};

// Footprint and symbol share the reference and a unique id of "/" plus the reference, which is
// what a swap file's path is matched against. Every pad goes on the footprint, but only pads on
// the schematic get a symbol pin with the same designator and net.
void Place(DesignData& design, const std::string& reference, const std::vector<Pad>& pads) {
    BoardComponentData board;
    board.designator = reference;
    board.uniqueId = "/" + reference;
    SchComponentData sch;
    sch.designator = reference;
    sch.uniqueId = board.uniqueId;
    for (const Pad& pad : pads) {
        PadData data;
        data.name = pad.number;
        data.net = pad.net;
        board.pads.push_back(data);
        if (!pad.onSchematic) continue;
        SchPinData& pin = sch.pins.emplace_back();
        pin.designator = pad.number;
        pin.net = pad.net;
    }
    design.board->components.push_back(board);
    design.schematics[0].components.push_back(sch);
}

// An FPGA-like U6 (four IO pins, two pairs of odd names, a KiCad-style clock pair, a supply, an
// unconnected pad the symbol lacks), a one-unit resistor array RN1 of four resistors, and U7.
DesignData Board() {
    DesignData design;
    design.project.emplace().file = "board.prj";
    design.schematics.emplace_back().file = "board.sch";
    design.board.emplace().file = "board.pcb";
    // Pairs are checked against this list, so a pair naming /B0 fails as not on the board.
    design.board->nets = {"/A0", "/A1",    "/A2",    "/A3",    "GP0",    "GN0", "GP1",
                          "GN1", "/CLK_P", "/CLK_N", "USB_D+", "USB_D-", "GND", "R1",
                          "R2",  "R3",     "R4",     "L1",     "L2",     "L3",  "L4"};
    Place(design, "U6",
          {{"1", "/A0"},
           {"2", "/A1"},
           {"3", "/A2"},
           {"4", "/A3"},
           {"10", "GP0"},
           {"11", "GN0"},
           {"12", "GP1"},
           {"13", "GN1"},
           {"14", "/CLK_P"},
           {"15", "/CLK_N"},
           {"16", "GND"},
           {"17", "", false}});
    Place(design, "RN1",
          {{"1", "R1"},
           {"2", "R2"},
           {"3", "R3"},
           {"4", "R4"},
           {"5", "L4"},
           {"6", "L3"},
           {"7", "L2"},
           {"8", "L1"}});
    Place(design, "U7", {{"1", "USB_D+"}, {"2", "USB_D-"}});
    return design;
}

// Already in the writer's fixed order, which lets the round trip through the design compare byte
// for byte. The veto of /CLK keeps the suffix-rule pair of /CLK_P and /CLK_N off the board.
const char* const kSwap = R"({
  "format": "tessaro-kicad-swap",
  "version": 1,
  "components": {
    "RN1": {
      "path": "/RN1",
      "pinSwap": false,
      "partSwap": true,
      "partGroups": { "R": [["1", "8"], ["2", "7"], ["3", "6"], ["4", "5"]] }
    },
    "U6": {
      "path": "/U6",
      "pinSwap": true,
      "partSwap": false,
      "pinGroups": { "IO": ["1", "2", "3", "4", "17"] },
      "pairGroups": { "LVDS": ["GP0", "GP1"] }
    }
  },
  "differentialPairs": [
    { "name": "GP0", "positive": "GP0", "negative": "GN0" },
    { "name": "GP1", "positive": "GP1", "negative": "GN1" }
  ],
  "vetoPairs": ["/CLK"]
}
)";

DesignData Applied(const std::string& text) {
    DesignData design = Board();
    kicad::ApplySwapFile(kicad::ParseSwapFile(text, "swap.json"), design, "swap.json");
    return design;
}

// Throws instead of returning a default, so a missing pin fails the test rather than comparing
// against an empty pin.
const SchPinData& PinOf(const DesignData& design, const std::string& reference,
                        const std::string& pad) {
    for (const SchComponentData& entry : design.schematics[0].components)
        if (entry.designator == reference)
            for (const SchPinData& pin : entry.pins)
                if (pin.designator == pad) return pin;
    throw std::runtime_error(reference + " has no pin " + pad);
}

const BoardComponentData& Footprint(const DesignData& design, const std::string& reference) {
    for (const BoardComponentData& component : design.board->components)
        if (component.designator == reference) return component;
    throw std::runtime_error("no footprint " + reference);
}

TEST(SwapMapping, SwitchesAndPinGroupsLandOnTheFootprintAndItsPins) {
    const DesignData design = Applied(kSwap);
    EXPECT_TRUE(Footprint(design, "U6").pinSwap);
    EXPECT_FALSE(Footprint(design, "U6").partSwap);
    EXPECT_TRUE(Footprint(design, "RN1").partSwap);
    for (const char* pad : {"1", "2", "3", "4", "17"})
        EXPECT_EQ(PinOf(design, "U6", pad).pinSwap, "IO") << pad;
    // Pad 16 is in no pin group and keeps an empty id.
    EXPECT_EQ(PinOf(design, "U6", "16").pinSwap, "");
    // The unconnected pad had no pin on the symbol: it has one now, on no net.
    EXPECT_EQ(PinOf(design, "U6", "17").net, "");
}

TEST(SwapMapping, PairGroupsReachThePinsOnThePairsNets) {
    const DesignData design = Applied(kSwap);
    // Pairs GP0 and GP1 sit on nets GP0/GN0 and GP1/GN1, so group LVDS reaches pads 10 to 13. The
    // vetoed clock pads and the plain IO pad 1 stay outside it.
    for (const char* pad : {"10", "11", "12", "13"})
        EXPECT_EQ(PinOf(design, "U6", pad).pairSwap, "LVDS") << pad;
    for (const char* pad : {"14", "15", "1"})
        EXPECT_EQ(PinOf(design, "U6", pad).pairSwap, "") << pad;
    const std::vector<DifferentialPairData> pairs{
        {"USB_D", "USB_D+", "USB_D-"}, {"GP0", "GP0", "GN0"}, {"GP1", "GP1", "GN1"}};
    // USB_D, found by suffix rule on U7's nets, comes before the file's pairs, and board and
    // project get the same list.
    EXPECT_EQ(design.board->differentialPairs, pairs);
    EXPECT_EQ(design.project->differentialPairs, pairs);
}

TEST(SwapMapping, UnitsOfAOneUnitSymbolBecomeSubPartsInSequence) {
    const DesignData design = Applied(kSwap);
    // RN1 is a single symbol entry with eight pins. Its four units become four entries numbered 1
    // to 4 with partCount 4, each holding its unit's pads in file order with sequence 1 and 2.
    std::vector<const SchComponentData*> parts;
    for (const SchComponentData& entry : design.schematics[0].components)
        if (entry.designator == "RN1") parts.push_back(&entry);
    ASSERT_EQ(parts.size(), 4u);
    const std::vector<std::vector<std::string>> units{
        {"1", "8"}, {"2", "7"}, {"3", "6"}, {"4", "5"}};
    for (std::size_t u = 0; u < 4; ++u) {
        EXPECT_EQ(parts[u]->part, static_cast<int>(u + 1));
        EXPECT_EQ(parts[u]->partCount, 4);
        ASSERT_EQ(parts[u]->pins.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(parts[u]->pins[i].designator, units[u][i]);
            EXPECT_EQ(parts[u]->pins[i].partSwap, "R");
            EXPECT_EQ(parts[u]->pins[i].sequence, std::to_string(i + 1));
        }
    }
    // The design stays one the design reader accepts.
    EXPECT_NO_THROW(
        hostapp::design::ParseDesign(hostapp::design::SerializeDesign(design), "d.json"));
}

TEST(SwapMapping, UnitsThatAreAlreadySubPartsKeepThem) {
    DesignData design = Board();
    // Index 1 is RN1 because Board places U6, RN1, U7 in that order.
    SchComponentData& rn1 = design.schematics[0].components[1];
    SchComponentData second = rn1;
    // Splits RN1 by hand into sub-part entries for pads 1 to 4 (index 1) and pads 5 to 8 (appended
    // at index 3).
    rn1.pins.resize(4);
    second.pins.erase(second.pins.begin(), second.pins.begin() + 4);
    rn1.partCount = second.partCount = 2;
    second.part = 2;
    design.schematics[0].components.push_back(second);
    const DesignData before = design;
    kicad::ApplySwapFile(kicad::ParseSwapFile(R"({"format": "tessaro-kicad-swap", "version": 1,
        "components": {"RN1": {"partGroups": {"Q": [["5", "6", "7", "8"], ["1", "2", "3", "4"]]}}}})",
                                              "s.json"),
                         design, "s.json");
    // The file's units match the existing sub-parts, so no entry is added. Each pin's sequence is
    // its position in its unit: pad 5 gets 1, and pad 4, last of its unit, gets 4.
    ASSERT_EQ(design.schematics[0].components.size(), before.schematics[0].components.size());
    EXPECT_EQ(design.schematics[0].components[3].part, 2);
    EXPECT_EQ(design.schematics[0].components[3].pins[0].sequence, "1");
    EXPECT_EQ(design.schematics[0].components[3].pins[0].designator, "5");
    EXPECT_EQ(design.schematics[0].components[1].pins[3].sequence, "4");
}

TEST(SwapMapping, TheDesignGivesBackTheFileItWasGiven) {
    // Reading the applied design back must reproduce kSwap exactly, paths included.
    EXPECT_EQ(kicad::SerializeSwapFile(kicad::SwapFileFromDesign(Applied(kSwap))), kSwap);
}

TEST(SwapMapping, TheFileReplacesWhateverTheDesignHeld) {
    DesignData design = Board();
    design.board->components[2].pinSwap = true;
    design.schematics[0].components[2].pins[0].pinSwap = "old";
    design.schematics[0].components[2].pins[0].pairSwap = "old";
    // U7 is absent from kSwap's components, yet its old switch and group ids are cleared: applying
    // replaces all swap data instead of merging.
    kicad::ApplySwapFile(kicad::ParseSwapFile(kSwap, "s.json"), design, "s.json");
    EXPECT_FALSE(Footprint(design, "U7").pinSwap);
    EXPECT_EQ(PinOf(design, "U7", "1").pinSwap, "");
    EXPECT_EQ(PinOf(design, "U7", "1").pairSwap, "");
}

TEST(SwapMapping, APathTheBoardHasWinsOverTheReference) {
    // Applies a file whose entry U7 carries the given path and returns the references of the
    // footprints whose pinSwap ends up on.
    const auto switched = [](const std::string& path) {
        const DesignData design = Applied(R"({"format": "tessaro-kicad-swap", "version": 1,
            "components": {"U7": {"path": ")" +
                                          path + R"(", "pinSwap": true}}})");
        std::string on;
        for (const auto& component : design.board->components)
            if (component.pinSwap) on += component.designator;
        return on;
    };
    EXPECT_EQ(switched("/U6"), "U6");
    EXPECT_EQ(switched("/U7"), "U7");
    // A path matching a footprint wins even over a different reference. A path that no footprint
    // has falls back to the reference.
    EXPECT_EQ(switched("/moved"), "U7");
}

TEST(SwapMapping, ReadsAttributesAsThePlugInDoes) {
    DesignData design = Board();
    auto& pins = design.schematics[0].components[0].pins;
    // A pin group id is read trimmed, so " 3 " gives group "3".
    pins[0].pinSwap = " 3 ";
    pins[1].pinSwap = "0";
    // A part group of "0" reads as no group, while pin group "0" above is kept as a real group.
    pins[2].partSwap = "0";
    pins[2].sequence = "1";
    pins[3].pairSwap = "P";  // on /A3, which is on no pair
    const kicad::SwapFile swap = kicad::SwapFileFromDesign(design);
    ASSERT_EQ(swap.components.size(), 1u);
    // Groups come out in the order of their first pin, so "3" precedes "0".
    EXPECT_EQ(swap.components[0].pinGroups, (kicad::NamedLists{{"3", {"1"}}, {"0", {"2"}}}));
    EXPECT_TRUE(swap.components[0].partGroups.empty());
    EXPECT_TRUE(swap.components[0].pairGroups.empty());
}

struct Contradiction {
    std::string name;
    // components is spliced inside the components object, and rest is appended after it at the top
    // level.
    std::string components;
    std::string rest;
    std::string jsonPath;
    std::string reason;
    friend void PrintTo(const Contradiction& c, std::ostream* os) { *os << c.name; }
};

class SwapMappingRefuses : public ::testing::TestWithParam<Contradiction> {};

TEST_P(SwapMappingRefuses, NamesTheEntryAndLeavesTheDesignAlone) {
    const Contradiction& c = GetParam();
    const std::string text = R"({"format": "tessaro-kicad-swap", "version": 1, "components": {)" +
                             c.components + "}" + c.rest + "}";
    DesignData design = Board();
    // The copy lets the test check that a failed apply left no partial change.
    const DesignData before = design;
    try {
        kicad::ApplySwapFile(kicad::ParseSwapFile(text, "swap.json"), design, "swap.json");
        FAIL() << "applied without error";
    } catch (const DesignFileError& error) {
        EXPECT_EQ(error.jsonPath(), c.jsonPath);
        EXPECT_EQ(error.reason(), c.reason);
    }
    EXPECT_EQ(design, before);
}

// In VetoedPairInAGroup, the veto /clk matches /CLK without case, and a vetoed pair then counts as
// no pair of the board. PairOffTheComponent fails because /CLK exists but U7 has no pad on its
// nets. SameFootprintTwice fails because X's path /U6 reaches the footprint U6 already claimed.
INSTANTIATE_TEST_SUITE_P(
    Errors, SwapMappingRefuses,
    ::testing::Values(
        Contradiction{"UnknownComponent", R"("U9": {"pinSwap": true})", "", "/components/U9",
                      "no footprint with reference \"U9\""},
        Contradiction{"UnknownComponentOrPath", R"("U9": {"path": "/x"})", "", "/components/U9",
                      "no footprint with reference \"U9\" or path \"/x\""},
        Contradiction{"UnknownPad", R"("U6": {"pinGroups": {"IO": ["1", "99"]}})", "",
                      "/components/U6/pinGroups/IO/1", "U6 has no pad \"99\""},
        Contradiction{"UnknownPadInUnit",
                      R"("RN1": {"partGroups": {"R": [["1", "8"], ["2", "9"]]}})", "",
                      "/components/RN1/partGroups/R/1/1", "RN1 has no pad \"9\""},
        Contradiction{"SameFootprintTwice", R"("U6": {}, "X": {"path": "/U6"})", "",
                      "/components/X", "names footprint \"U6\" again, as /components/U6 does"},
        Contradiction{"PairGroupOfNoPair", R"("U6": {"pairGroups": {"1": ["GP0"]}})", "",
                      "/components/U6/pairGroups/1/0",
                      "\"GP0\" names no differential pair of the board"},
        Contradiction{"PairOffTheComponent", R"("U7": {"pairGroups": {"1": ["/CLK"]}})", "",
                      "/components/U7/pairGroups/1/0",
                      "U7 has no pad on the nets of pair \"/CLK\""},
        Contradiction{"VetoedPairInAGroup", R"("U6": {"pairGroups": {"1": ["/CLK"]}})",
                      R"(, "vetoPairs": ["/clk"])", "/components/U6/pairGroups/1/0",
                      "\"/CLK\" names no differential pair of the board"},
        Contradiction{"VetoOfNoPair", "", R"(, "vetoPairs": ["CLK"])", "/vetoPairs/0",
                      "\"CLK\" names no differential pair of the board"},
        Contradiction{
            "PairOnAMissingNet", "",
            R"(, "differentialPairs": [{"name": "X", "positive": "/A0", "negative": "/B0"}])",
            "/differentialPairs/0/negative", "net \"/B0\" is not on the board"}),
    ByPrinted());

struct SuffixCase {
    std::string name;
    std::vector<std::string> nets;
    std::vector<DifferentialPairData> pairs;
    friend void PrintTo(const SuffixCase& c, std::ostream* os) { *os << c.name; }
};

class SuffixRule : public ::testing::TestWithParam<SuffixCase> {};

// Each pair is expected as the name with its suffix removed, then the positive and the negative
// net.
TEST_P(SuffixRule, PairsNetsAsKiCadDoes) {
    EXPECT_EQ(kicad::SuffixRulePairs(GetParam().nets), GetParam().pairs);
}

// Only uppercase P and N, with or without an underscore, and plus and minus count as suffixes, and
// both partners must exist. When several forms give the same base name A, only one pair results,
// the _P/_N one. A name that is nothing but a suffix makes no pair.
INSTANTIATE_TEST_SUITE_P(
    Nets, SuffixRule,
    ::testing::Values(
        SuffixCase{"UnderscorePN", {"/CLK_N", "/CLK_P"}, {{"/CLK", "/CLK_P", "/CLK_N"}}},
        SuffixCase{"PlainPN", {"TXP", "TXN"}, {{"TX", "TXP", "TXN"}}},
        SuffixCase{"PlusMinus", {"USB_D-", "USB_D+"}, {{"USB_D", "USB_D+", "USB_D-"}}},
        SuffixCase{"LowerCaseIsNoSuffix", {"BTN_p", "BTN_n", "RSTp", "RSTn"}, {}},
        SuffixCase{"PartnerMissing", {"/CLK_P", "/CLK_M", "D+"}, {}},
        SuffixCase{"SameNameOnce", {"A_P", "A_N", "AP", "AN", "A+", "A-"}, {{"A", "A_P", "A_N"}}},
        SuffixCase{"NoNameLeft", {"P", "N", "+", "-"}, {}}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
