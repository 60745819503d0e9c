/*
 * Tests the KiCad board path end to end: a board file is imported into design data, possibly sent
 * through the design-file JSON, changed, then exported against its original text. Each
 * parameterized case is one fixture board in one KiCad syntax, imported afresh in SetUp. Export
 * must give back the text byte for byte when nothing changed, rewrite only the net spans a swap
 * touches, write copper kept out by LeaveOutCopper as it was, and refuse text or objects that no
 * longer match the import. The last tests check the permutation summary and the CSV writer on
 * their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "hostapp/design/DesignFile.h"
#include "kicad/board/KicadExport.h"
#include "kicad/board/KicadImport.h"
#include "kicad/board/Unroute.h"
#include "support/ParamNames.h"
#include "support/TestFiles.h"

namespace tessaro::test {
namespace {

namespace design = hostapp::design;

// One hand-made board in one KiCad syntax, and the exact bytes one swap must change: pads 1
// and 3 of U1 exchange nets D1 and /bus/D0, and the track leaving pad 1 follows.
struct BoardCase {
    std::string name;
    std::string file;
    // Whether the fixture has an arc track; the KiCad 5 file has none.
    bool hasArc;
    // Whether pads carry ids after import; KiCad 5 pads don't, though its tracks do.
    bool hasIds;
    // Each edit must match exactly once in the original text; OneSwapChangesExactlyItsNetSpans
    // checks that before replacing.
    std::vector<std::pair<std::string, std::string>> swapEdits;  // exact text -> new text
    friend void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }
};

// The cases live in a static, so the returned reference stays valid for the registered tests. The
// KiCad 5 edits differ in layout from the later ones: nets are unquoted at the end of the pad's
// line, and the track carries a tstamp. The names-only file writes nets by name alone, so its
// edits swap names without numbers.
const std::vector<BoardCase>& Boards() {
    // KiCad 8 and 9 write the same syntax.
    const std::vector<std::pair<std::string, std::string>> kNumberedEdits = {
        {"(net 4 \"D1\")\n\t\t\t(pinfunction \"IO_A\")",
         "(net 2 \"/bus/D0\")\n\t\t\t(pinfunction \"IO_A\")"},
        {"(net 2 \"/bus/D0\")\n\t\t\t(pinfunction \"IO_C\")",
         "(net 4 \"D1\")\n\t\t\t(pinfunction \"IO_C\")"},
        {"(net 4)\n\t\t(uuid \"0b6f3c4e-0000-4000-8000-0000000000b1\")",
         "(net 2)\n\t\t(uuid \"0b6f3c4e-0000-4000-8000-0000000000b1\")"}};
    static const std::vector<BoardCase> boards = {
        {"KiCad5",
         "board-v5.kicad_pcb",
         false,
         false,
         {{"(at -2 -1 45) (size 1.5 0.6) (layers F.Cu F.Paste F.Mask)\n      (net 4 D1))",
           "(at -2 -1 45) (size 1.5 0.6) (layers F.Cu F.Paste F.Mask)\n      (net 2 /bus/D0))"},
          {"(roundrect_rratio 0.25)\n      (net 2 /bus/D0))",
           "(roundrect_rratio 0.25)\n      (net 4 D1))"},
          {"(layer F.Cu) (net 4) (tstamp 5C0000B1)", "(layer F.Cu) (net 2) (tstamp 5C0000B1)"}}},
        {"KiCad8",
         "board-v8.kicad_pcb",
         true,
         true,
         {{"(net 4 \"D1\")\n\t\t\t(pinfunction \"IO_A\")",
           "(net 2 \"/bus/D0\")\n\t\t\t(pinfunction \"IO_A\")"},
          {"(net 2 \"/bus/D0\")\n\t\t\t(pinfunction \"IO_C\")",
           "(net 4 \"D1\")\n\t\t\t(pinfunction \"IO_C\")"},
          {"(net 4)\n\t\t(uuid \"0b6f3c4e-0000-4000-8000-0000000000b1\")",
           "(net 2)\n\t\t(uuid \"0b6f3c4e-0000-4000-8000-0000000000b1\")"}}},
        {"KiCad9",
         "board-v9.kicad_pcb",
         true,
         true,
         {{"(net 4 \"D1\")\n\t\t\t(pinfunction \"IO_A\")",
           "(net 2 \"/bus/D0\")\n\t\t\t(pinfunction \"IO_A\")"},
          {"(net 2 \"/bus/D0\")\n\t\t\t(pinfunction \"IO_C\")",
           "(net 4 \"D1\")\n\t\t\t(pinfunction \"IO_C\")"},
          {"(net 4)\n\t\t(uuid \"0b6f3c4e-0000-4000-8000-0000000000b1\")",
           "(net 2)\n\t\t(uuid \"0b6f3c4e-0000-4000-8000-0000000000b1\")"}}},
        {"NamesOnly",
         "board-names.kicad_pcb",
         true,
         true,
         {{"(net \"D1\")\n\t\t\t(pinfunction \"IO_A\")",
           "(net \"/bus/D0\")\n\t\t\t(pinfunction \"IO_A\")"},
          {"(net \"/bus/D0\")\n\t\t\t(pinfunction \"IO_C\")",
           "(net \"D1\")\n\t\t\t(pinfunction \"IO_C\")"},
          {"(net \"D1\")\n\t\t(uuid \"0b6f3c4e-0000-4000-8000-0000000000b1\")",
           "(net \"/bus/D0\")\n\t\t(uuid \"0b6f3c4e-0000-4000-8000-0000000000b1\")"}}},
    };
    return boards;
}

// Converts a point in millimetres to internal units with ToInternal, axis by axis, so expected
// positions compare exactly.
design::Point Mm(double x, double y) {
    return {design::ToInternal(x, design::Unit::Millimetre),
            design::ToInternal(y, design::Unit::Millimetre)};
}

class KicadBoardFiles : public ::testing::TestWithParam<BoardCase> {
  protected:
    // Each test starts from a fresh import, so edits made by one test never reach another. The
    // text is kept because ExportBoard needs the original.
    void SetUp() override {
        text_ = ReadText(FixturePath("kicad/" + GetParam().file));
        imported_ = kicad::ImportBoard(text_, GetParam().file);
    }

    design::BoardData& Board() { return *imported_.design.board; }
    // Throws rather than returning null, so a missing fixture component fails the test with its
    // designator.
    design::BoardComponentData& Component(const std::string& designator) {
        for (auto& component : Board().components)
            if (component.designator == designator) return component;
        throw std::runtime_error("no component " + designator);
    }

    std::string text_;
    kicad::ImportedDesign imported_;
};

TEST_P(KicadBoardFiles, WritesBackByteIdenticalWithoutChanges) {
    // Through the design file, as a user's run would go.
    const std::string saved = design::SerializeDesign(imported_.design);
    const design::DesignData read = design::ParseDesign(saved, "design.json");
    EXPECT_EQ(read, imported_.design);
    EXPECT_EQ(design::SerializeDesign(read), saved);
    // Exporting the unchanged design over the original text must give that text back with no pad
    // or copper changes.
    const kicad::ExportedBoard exported = kicad::ExportBoard(read, text_);
    EXPECT_EQ(exported.text, text_);
    EXPECT_TRUE(exported.changes.empty());
    EXPECT_EQ(exported.copperChanges, 0);
}

TEST_P(KicadBoardFiles, PlacesPadsAsKicadDoes) {
    // U1 sits at (100, 50) turned 45 degrees; J1 on the back at (120, 60) turned 90.
    const auto& u1 = Component("U1").pads;
    ASSERT_EQ(u1.size(), 5u) << "the paste-only pad has no copper and is left out";
    // At 45 degrees an offset (x, y) moves by (x cos + y sin, -x sin + y cos). So (-2, -1) gives
    // (-2.1213, 0.7071), and from (100, 50) the pad lands at (97.8787, 50.7071).
    EXPECT_EQ(u1[0].at, Mm(97.87867966, 50.70710678));   // (-2, -1) on the footprint
    EXPECT_EQ(u1[3].at, Mm(100.70710678, 47.87867966));  // (2, -1)
    EXPECT_EQ(u1[4].at, Mm(100, 50));
    EXPECT_EQ(u1[0].angle, 45);
    EXPECT_EQ(u1[0].layer, 1);
    EXPECT_EQ(u1[1].name, "2");
    EXPECT_EQ(u1[2].name, "2");
    EXPECT_EQ(u1[2].at, Mm(102.12132034, 49.29289322));  // (2, 1)
    EXPECT_EQ(u1[3].shape, design::PadShape::Rounded);
    const auto& j1 = Component("J1").pads;
    ASSERT_EQ(j1.size(), 2u);
    EXPECT_EQ(j1[0].at, Mm(120, 60));
    EXPECT_EQ(j1[1].at, Mm(122.54, 60));  // (0, 2.54) as written, already mirrored
    EXPECT_EQ(j1[1].layer, 74);
    EXPECT_EQ(Component("NT1").kind, 3);
    // A net name keeps its embedded quote as written in the file.
    EXPECT_EQ(Component("U1").pads[4].net, "Q\"T");
    EXPECT_EQ(Component("U1").pads[3].net, "/bus/D0");
}

TEST_P(KicadBoardFiles, TakesTheBoardsCopperAndSource) {
    design::BoardData& board = Board();
    ASSERT_EQ(board.tracks.size(), 1u);
    EXPECT_EQ(board.tracks[0].start, Mm(97.9, 52));
    ASSERT_EQ(board.vias.size(), 1u);
    EXPECT_EQ(board.vias[0].from, 1);
    EXPECT_EQ(board.vias[0].to, 2) << "a blind via from F.Cu to In1.Cu";
    ASSERT_EQ(board.regions.size(), 1u);
    EXPECT_EQ(board.regions[0].net, "/bus/D0");
    EXPECT_EQ(board.regions[0].outline.size(), 4u);
    if (GetParam().hasArc) {
        ASSERT_EQ(board.arcs.size(), 1u);
        EXPECT_EQ(board.arcs[0].center, Mm(88.5, 52));
        // The radius is compared in internal units by taking 1.5 mm through Mm's x coordinate.
        EXPECT_EQ(board.arcs[0].radius, Mm(1.5, 0).x);
        // Counter-clockwise from start to end passes the mid point at 270 degrees.
        EXPECT_EQ(board.arcs[0].startAngle, 180);
        EXPECT_EQ(board.arcs[0].endAngle, 0);
    }
    EXPECT_FALSE(board.tracks[0].id.empty()) << "KiCad 5 tracks carry a tstamp too";
    EXPECT_EQ(Component("U1").pads[0].id.empty(), !GetParam().hasIds);
    const design::SourceData& source = *imported_.design.source;
    EXPECT_EQ(source.kind, "kicad");
    EXPECT_EQ(source.file, GetParam().file);
    // The source records a SHA-256 digest, 64 characters long as a hex string.
    EXPECT_EQ(source.sha256.size(), 64u);
    EXPECT_FALSE(source.version.empty());
    // In the net table's order; a board without one lists its nets as its objects name them.
    std::vector<std::string> nets = board.nets;
    // The names-only board has no net table, so its order isn't fixed and both lists are sorted
    // before comparing.
    if (GetParam().name == "NamesOnly") std::sort(nets.begin(), nets.end());
    std::vector<std::string> expected = {"GND", "/bus/D0", "Q\"T", "D1", "D2", "VCC"};
    if (GetParam().name == "NamesOnly") std::sort(expected.begin(), expected.end());
    EXPECT_EQ(nets, expected);
}

TEST_P(KicadBoardFiles, OneSwapChangesExactlyItsNetSpans) {
    auto& u1 = Component("U1").pads;
    // Pads 1 and 3 of U1 sit at indices 0 and 3; the track leaving pad 1 moves to pad 1's new net
    // along with it.
    u1[0].net = "/bus/D0";
    u1[3].net = "D1";
    Board().tracks[0].net = "/bus/D0";
    const kicad::ExportedBoard exported = kicad::ExportBoard(imported_.design, text_);

    // The expected text is the original with each listed edit applied once; a second match would
    // make an edit ambiguous, so that fails the test.
    std::string expected = text_;
    for (const auto& [from, to] : GetParam().swapEdits) {
        const std::size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        ASSERT_EQ(expected.find(from, at + 1), std::string::npos) << "not unique: " << from;
        expected.replace(at, from.size(), to);
    }
    EXPECT_EQ(exported.text, expected);
    // There is one pad change for each swapped pad and one copper change, the track.
    ASSERT_EQ(exported.changes.size(), 2u);
    EXPECT_EQ(exported.changes[0].pad, "1");
    EXPECT_EQ(exported.changes[0].oldNet, "D1");
    EXPECT_EQ(exported.changes[0].newNet, "/bus/D0");
    EXPECT_EQ(exported.copperChanges, 1);
    // Pad 1 takes pad 3's net and pad 3 takes pad 1's, which closes a cycle of two, printed as 1
    // -> 3 -> 1.
    EXPECT_EQ(kicad::PermutationCycles(exported.changes),
              (std::vector<std::string>{"U1: 1 -> 3 -> 1"}));
    // The zone's fill covers pad 3: it stays as it is, and the user hears of it.
    ASSERT_EQ(exported.warnings.size(), 1u);
    // The warning names the pad as designator and pad joined by a dash.
    EXPECT_NE(exported.warnings[0].find("U1-3"), std::string::npos);
}

// U1's pad 1 swappable: the copper of its net D1 stays out of the design, and the board keeps
// it as it was, however the pads' nets change.
TEST_P(KicadBoardFiles, CopperLeftOutIsWrittenAsItWasAndNamedWhereItsNetLeft) {
    // Marking pin 1 of U1 swappable in the schematic is what leads LeaveOutCopper to take out the
    // copper of D1, that pin's net.
    for (auto& symbol : imported_.design.schematics[0].components)
        for (auto& pin : symbol.pins)
            if (symbol.designator == "U1" && pin.designator == "1") pin.pinSwap = "A";
    const std::size_t copperBefore =
        Board().tracks.size() + Board().arcs.size() + Board().vias.size();
    // LeaveOutCopper takes the copper of those nets out of the design and reports the nets and the
    // number of tracks, arcs and vias taken.
    const kicad::LeftOutCopper left = kicad::LeaveOutCopper(imported_.design, {"U1"});
    EXPECT_EQ(left.nets, std::vector<std::string>{"D1"});
    const int leftOut = left.tracks + left.arcs + left.vias;
    EXPECT_GE(left.tracks, 1);
    // The board must have lost exactly as many copper objects as were reported.
    EXPECT_EQ(Board().tracks.size() + Board().arcs.size() + Board().vias.size(),
              copperBefore - static_cast<std::size_t>(leftOut));
    for (const auto& track : Board().tracks) EXPECT_NE(track.net, "D1");
    for (const auto& via : Board().vias) EXPECT_NE(via.net, "D1");

    // With the pads unchanged, export must still reproduce the original text: the copper taken out
    // is written back as it was, not dropped.
    const kicad::ExportedBoard unchanged = kicad::ExportBoard(imported_.design, text_);
    EXPECT_EQ(unchanged.text, text_);
    EXPECT_TRUE(unchanged.warnings.empty());

    Component("U1").pads[0].net = "/bus/D0";
    Component("U1").pads[3].net = "D1";
    const kicad::ExportedBoard swapped = kicad::ExportBoard(imported_.design, text_);
    EXPECT_EQ(swapped.changes.size(), 2u);
    EXPECT_EQ(swapped.copperChanges, 0) << "left-out copper is never renamed";
    // leftOutCopper counts, per net, the objects written back unchanged; here that is all of D1's
    // left-out copper.
    EXPECT_EQ(swapped.leftOutCopper.at("D1"), leftOut);
    // Only D1 had copper left out; the zone's warning is the other one.
    std::vector<std::string> leftOutWarnings;
    for (const std::string& warning : swapped.warnings)
        if (warning.find("left out") != std::string::npos) leftOutWarnings.push_back(warning);
    ASSERT_EQ(leftOutWarnings.size(), 1u);
    // The warning names both the net and the pad that no longer carries it.
    EXPECT_NE(leftOutWarnings[0].find("net \"D1\", which pad U1-1 no longer"), std::string::npos)
        << leftOutWarnings[0];
}

TEST_P(KicadBoardFiles, UnroutesOnlyFootprintsTheBoardHas) {
    // A designator the board doesn't have is an error, not an empty result.
    EXPECT_THROW(kicad::LeaveOutCopper(imported_.design, {"U9"}), kicad::KicadError);
}

TEST_P(KicadBoardFiles, RefusesABoardThatChangedSinceTheImport) {
    std::string changed = text_;
    // The first track width token, 12 characters long, is replaced by one of the same length.
    // Export must see that the text differs from the imported one and throw rather than write over
    // it.
    changed.replace(changed.find("(width 0.25)"), 12, "(width 0.35)");
    EXPECT_THROW(kicad::ExportBoard(imported_.design, changed), kicad::StaleBoardError);
}

TEST_P(KicadBoardFiles, RefusesADesignWhoseObjectsAreNotTheBoards) {
    Board().tracks[0].start.x += 1;
    // The track can no longer be matched by id, and moving its start breaks the match by position,
    // so export throws KicadError.
    Board().tracks[0].id.clear();  // paired by place, and the place no longer holds
    EXPECT_THROW(kicad::ExportBoard(imported_.design, text_), kicad::KicadError);
}

INSTANTIATE_TEST_SUITE_P(Syntaxes, KicadBoardFiles, ::testing::ValuesIn(Boards()), ByPrinted());

TEST(KicadPermutation, PrintsChainsThenCycles) {
    // Each entry is component, pad, old net and new net. U1's pads 12 and 14 exchange A and B and
    // close a cycle. In U2, pad 5 takes X from pad 3, but pad 3's new net Y comes from no listed
    // pad, so the chain stays open as 3 -> 5.
    const std::vector<kicad::PadNetChange> changes = {{"U1", "12", "A", "B"},
                                                      {"U1", "14", "B", "A"},
                                                      {"U2", "3", "X", "Y"},
                                                      {"U2", "5", "Z", "X"}};
    EXPECT_EQ(kicad::PermutationCycles(changes),
              (std::vector<std::string>{"U1: 12 -> 14 -> 12", "U2: 3 -> 5"}));
}

TEST(KicadChanges, WritesCsvWithItsHeaderAndQuoting) {
    // A header row comes first. Fields holding a comma or a quote are quoted, and an inner quote
    // is doubled.
    EXPECT_EQ(kicad::ChangesCsv({{"U1", "1", "A,B", "Q\"T"}}),
              "reference,pad,old_net,new_net\nU1,1,\"A,B\",\"Q\"\"T\"\n");
}

}  // namespace
}  // namespace tessaro::test
