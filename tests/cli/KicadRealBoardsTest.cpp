// The real open-hardware boards beside the repository (../shared/realboards, or the folder
// TESSARO_REALBOARDS names): import, an automatic run, export. Skipped where they are absent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>

#include "hostapp/design/DesignFile.h"
#include "kicad/board/KicadExport.h"
#include "kicad/board/KicadImport.h"
#include "kicad/constraints/ConstraintFile.h"
#include "support/CommandFolder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

// TESSARO_REALBOARDS, when set, replaces the default folder beside the source tree.
fs::path RealBoardsFolder() {
    if (const char* given = std::getenv("TESSARO_REALBOARDS")) return given;
    return fs::path(TESSARO_SOURCE_DIR) / ".." / "shared" / "realboards";
}

std::vector<fs::path> RealBoards() {
    std::vector<fs::path> boards;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing; it simply yields
    // no boards.
    if (!fs::is_directory(RealBoardsFolder(), error)) return boards;
    for (const auto& entry : fs::recursive_directory_iterator(RealBoardsFolder(), error))
        if (entry.path().extension() == ".kicad_pcb") boards.push_back(entry.path());
    // Sorted so the cases, and their names, come in the same order on every run.
    std::sort(boards.begin(), boards.end());
    return boards;
}

// Track ends lying on a copper pad of another net: each as "track i end k on REF-PAD".
std::set<std::string> ForeignTouches(const kicad::KicadBoard& board) {
    // Each track end is tested against every copper pad of every footprint, skipping pads on
    // another copper layer unless they are multi-layer. The result is a set, so a touch seen twice
    // counts once and the strings come sorted, which the std::includes check in the test needs.
    std::set<std::string> found;
    for (std::size_t i = 0; i < board.tracks.size(); ++i) {
        const kicad::BoardTrack& track = board.tracks[i];
        for (const kicad::Xy end : {track.start, track.end}) {
            for (const auto& footprint : board.footprints) {
                for (const auto& pad : footprint.pads) {
                    if (!kicad::IsCopperPad(pad) ||
                        (pad.layer != kicad::kMultiLayer && pad.layer != track.layer))
                        continue;
                    // A circle of half the shorter side fits inside the pad, so a point within it
                    // lies on the pad: a 1.2 by 2.0 pad gives a reach of 0.6.
                    const double reach = std::min(pad.size.x, pad.size.y) / 2;
                    if (std::hypot(end.x - pad.at.x, end.y - pad.at.y) < reach &&
                        pad.net.name != track.net.name)
                        found.insert("track " + std::to_string(i) + " on " + footprint.reference +
                                     "-" + pad.number);
                }
            }
        }
    }
    return found;
}

// Every byte outside the objects' (net …) spans is the same in both texts.
void ExpectOnlyNetSpansDiffer(const std::string& before, const std::string& after) {
    const kicad::KicadBoard a = kicad::ReadKicadBoard(before);
    const kicad::KicadBoard b = kicad::ReadKicadBoard(after);
    // Each pair holds the net span of the same object in the two boards, matched by index, so both
    // boards must list footprints, pads, tracks, vias and arcs in the same order; the size checks
    // stop the test when the counts differ.
    std::vector<std::pair<const kicad::NetSite*, const kicad::NetSite*>> sites;
    ASSERT_EQ(a.footprints.size(), b.footprints.size());
    for (std::size_t f = 0; f < a.footprints.size(); ++f) {
        ASSERT_EQ(a.footprints[f].pads.size(), b.footprints[f].pads.size());
        for (std::size_t p = 0; p < a.footprints[f].pads.size(); ++p)
            sites.push_back({&a.footprints[f].pads[p].net, &b.footprints[f].pads[p].net});
    }
    ASSERT_EQ(a.tracks.size(), b.tracks.size());
    for (std::size_t i = 0; i < a.tracks.size(); ++i)
        sites.push_back({&a.tracks[i].net, &b.tracks[i].net});
    ASSERT_EQ(a.vias.size(), b.vias.size());
    for (std::size_t i = 0; i < a.vias.size(); ++i)
        sites.push_back({&a.vias[i].net, &b.vias[i].net});
    ASSERT_EQ(a.arcs.size(), b.arcs.size());
    for (std::size_t i = 0; i < a.arcs.size(); ++i)
        sites.push_back({&a.arcs[i].net, &b.arcs[i].net});
    // Ordered by where each span starts in the before text, so the walk below moves forward
    // through both texts.
    std::sort(sites.begin(), sites.end(),
              [](auto x, auto y) { return x.first->begin < y.first->begin; });
    std::size_t fromA = 0, fromB = 0;
    // The text between the previous span's end and this span's start must match: with a span at
    // 10–20 in before and 10–23 in after, bytes 0–9 are compared, then the walk resumes at 20 and
    // 23.
    for (const auto& [siteA, siteB] : sites) {
        ASSERT_EQ(before.substr(fromA, siteA->begin - fromA),
                  after.substr(fromB, siteB->begin - fromB));
        fromA = siteA->end;
        fromB = siteB->end;
    }
    // Whatever follows the last span must match too.
    EXPECT_EQ(before.substr(fromA), after.substr(fromB));
}

// One case a board; "none" when the folder holds none, so the run says it skipped them.
std::vector<std::string> RealBoardCases() {
    std::vector<std::string> cases;
    for (const fs::path& board : RealBoards()) cases.push_back(board.string());
    // A single "none" case keeps the suite instantiated when there are no boards, and the test
    // turns it into a skip that names the folder.
    if (cases.empty()) cases.push_back("none");
    return cases;
}

class KicadRealBoards : public CommandFolder, public ::testing::WithParamInterface<std::string> {};

// A routed board gives the run little to do; it is slow under the sanitizers, so it runs
// with the FPGA loop (TESSARO_REALBOARDS_FULL=1).
TEST_P(KicadRealBoards, ImportRunAndExportTouchOnlyNets) {
    // Both skips come before any work, so no import runs without boards or without
    // TESSARO_REALBOARDS_FULL.
    if (GetParam() == "none") GTEST_SKIP() << "no real boards in " << RealBoardsFolder();
    if (std::getenv("TESSARO_REALBOARDS_FULL") == nullptr)
        GTEST_SKIP() << "set TESSARO_REALBOARDS_FULL=1 for runs on the routed boards";
    {
        const fs::path path = GetParam();
        const std::string text = ReadText(path.string());
        // The board is imported in process rather than through import-kicad, so its design can be
        // edited before the run.
        kicad::ImportedDesign imported = kicad::ImportBoard(text, path.filename().string());
        // The component with the most pads swaps its signal pins (nets on at most 3 pads).
        auto& components = imported.design.board->components;
        // On a tie, max_element keeps the first component with that many pads.
        auto& biggest =
            *std::max_element(components.begin(), components.end(),
                              [](auto& x, auto& y) { return x.pads.size() < y.pads.size(); });
        biggest.pinSwap = true;
        // Counts pads per net over the whole board; a net that reaches at most three pads counts
        // as a signal to swap.
        std::map<std::string, int> padsOnNet;
        for (const auto& component : components)
            for (const auto& pad : component.pads) ++padsOnNet[pad.net];
        // Only the symbol whose uniqueId matches the biggest footprint gets its pins marked, and
        // pins without a net are left alone.
        for (auto& symbol : imported.design.schematics[0].components) {
            if (symbol.uniqueId != biggest.uniqueId) continue;
            for (auto& pin : symbol.pins)
                if (!pin.net.empty() && padsOnNet[pin.net] <= 3) pin.pinSwap = "1";
        }
        const fs::path design = dir_ / "design.json";
        const fs::path after = dir_ / "after.json";
        // Removed first, so an after.json from an earlier run can't be read as this run's output.
        fs::remove(after);
        hostapp::design::WriteDesignFile(imported.design, design.string());
        const Outcome run = Run({"run", "RunAutoTessaro", design.string(), "--yes", "--seed", "1",
                                 "--output", after.string()});
        // Exit codes 0 and 5 both let the test go on; when no output file was written, the
        // imported design is exported instead.
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 5) << run.err;
        const auto result =
            hostapp::design::ReadDesignFile((fs::exists(after) ? after : design).string());
        // Export takes the original text, which lets the next check compare the two texts span by
        // span.
        const kicad::ExportedBoard exported = kicad::ExportBoard(result, text);
        ExpectOnlyNetSpansDiffer(text, exported.text);
        const auto touchesBefore = ForeignTouches(kicad::ReadKicadBoard(text));
        const auto touchesAfter = ForeignTouches(kicad::ReadKicadBoard(exported.text));
        // Every touch after export must already have existed before; both sets are sorted, as
        // std::includes requires.
        EXPECT_TRUE(std::includes(touchesBefore.begin(), touchesBefore.end(), touchesAfter.begin(),
                                  touchesAfter.end()))
            << "a track now ends on a pad of another net";
    }
}

// The FPGA of each known board; other boards get no swap side file.
const std::map<std::string, std::string> kFpgaOf = {
    {"glasgow", "U30"}, {"icebreaker", "U6"}, {"ulx3s", "U1"}};

// What FpgaBoardOf finds for a board: the file, the FPGA's reference and its constraint file.
struct FpgaBoard {
    fs::path board;
    std::string fpga;
    fs::path constraints;  // "" : none beside the board
};

std::optional<FpgaBoard> FpgaBoardOf(const fs::path& board) {
    // Known boards are matched by file stem, so icebreaker.kicad_pcb gives U6; any other stem gets
    // no FPGA.
    const auto fpga = kFpgaOf.find(board.stem().string());
    if (fpga == kFpgaOf.end()) return std::nullopt;
    FpgaBoard found{board, fpga->second, {}};
    // Every file beside the board is tried as a constraint file; if several have a known format,
    // the one the iterator yields last is kept.
    for (const auto& entry : fs::directory_iterator(board.parent_path()))
        if (kicad::ConstraintFormatOf(entry.path().filename().string())) found.constraints = entry;
    return found;
}

// Returns the text of each pin mention in the order FindPinMentions gives them, so the lists of
// two files can be compared position by position.
std::vector<std::string> PinsNamed(const std::string& text, kicad::ConstraintFormat format) {
    std::vector<std::string> pins;
    for (const kicad::PinMention& mention : kicad::FindPinMentions(text, format))
        pins.push_back(text.substr(mention.offset, mention.length));
    return pins;
}

// The FPGA's pin groups: its IO pads by bank, where the pad's pin function names the bank
// (iCE40 "IOB_", "IOT_", "IOL_", "IOR_"; ECP5 "PL", "PR", "PT", "PB" and a digit). Boards whose
// pads name no function fall back to one group "IO": the pads the constraint file names.
// Either way only pads on a net of two or three pads take part, which keeps supplies, clocks
// fanned out to many loads and unconnected balls out.
nlohmann::json SwapSideFile(const kicad::ImportedDesign& imported, const FpgaBoard& fpga) {
    // Counts pads per net across all components, and records the net of each FPGA pad under the
    // pad's name.
    std::map<std::string, int> padsOnNet;
    std::map<std::string, std::string> netOfPad;
    for (const auto& component : imported.design.board->components) {
        for (const auto& pad : component.pads) {
            ++padsOnNet[pad.net];
            if (component.designator == fpga.fpga) netOfPad[pad.name] = pad.net;
        }
    }
    std::set<std::string> constrained;
    // The constraint pins are read only when a constraint file was found, and they matter only for
    // pads that name no function.
    if (!fpga.constraints.empty()) {
        for (const std::string& pin :
             PinsNamed(ReadText(fpga.constraints.string()),
                       *kicad::ConstraintFormatOf(fpga.constraints.filename().string())))
            constrained.insert(pin);
    }
    // Group 1 catches the iCE40 prefixes and group 2 the ECP5 ones: "IOB_12a" gives IOB and
    // "PL11A" gives PL.
    static const std::regex kBank("^(IO[BTLR])_.*|^(P[LRTB])[0-9].*");
    nlohmann::json groups = nlohmann::json::object();
    for (const auto& symbol : imported.design.schematics[0].components) {
        if (symbol.designator != fpga.fpga) continue;
        for (const auto& pin : symbol.pins) {
            // Looking up a pin with no matching pad inserts an empty net, which the next line
            // skips.
            const std::string& net = netOfPad[pin.designator];
            // Keeps nets of two or three pads; a net on one pad, or on four or more, is left out.
            if (net.empty() || padsOnNet[net] < 2 || padsOnNet[net] > 3) continue;
            std::smatch bank;
            std::string group;
            if (std::regex_match(pin.name, bank, kBank))
                group = bank[1].matched ? bank[1].str() : bank[2].str();
            else if (pin.name == pin.designator && constrained.count(pin.designator) != 0)
                group = "IO";
            // Pins that fit no group stay out of the side file and so are not swapped.
            if (!group.empty()) groups[group].push_back(pin.designator);
        }
    }
    // The side file marks the FPGA swappable and lists its groups under its reference, as in
    // components.U6.pinGroups.IOB.
    nlohmann::json side = {{"format", "tessaro-kicad-swap"}, {"version", 1}};
    side["components"][fpga.fpga] = {{"pinSwap", true}, {"pinGroups", groups}};
    return side;
}

// Same as RealBoardCases, but keeps only boards whose stem names a known FPGA.
std::vector<std::string> FpgaCases() {
    std::vector<std::string> cases;
    for (const fs::path& board : RealBoards())
        if (FpgaBoardOf(board)) cases.push_back(board.string());
    if (cases.empty()) cases.push_back("none");
    return cases;
}

// What a user does before routing the FPGA's fan-out: a side file for the FPGA, import with
// its swappable nets unrouted, the automatic run, export with the change list and the
// constraint file.
class KicadRealFpga : public CommandFolder, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        CommandFolder::SetUp();
        // Skipping in SetUp stops the test before its body; any other case came from FpgaCases, so
        // FpgaBoardOf has a value here.
        if (GetParam() == "none") GTEST_SKIP() << "no known real boards in " << RealBoardsFolder();
        fpga_ = *FpgaBoardOf(GetParam());
        text_ = ReadText(fpga_.board.string());
        imported_ = kicad::ImportBoard(text_, fpga_.board.filename().string());
        side_ = dir_ / "swap.json";
        // The side file is written before the import, which reads it through --swap; --unroute
        // makes the import leave out the routing of the FPGA's swappable nets.
        std::ofstream(side_) << SwapSideFile(imported_, fpga_).dump(2);
        const Outcome import =
            Run({"import-kicad", fpga_.board.string(), "--swap", side_.string(), "--unroute",
                 fpga_.fpga, "--output", (dir_ / "design.json").string()});
        ASSERT_EQ(import.exitCode, 0) << import.err;
        // Kept so the test can check what the import reported.
        importOut_ = import.out;
    }

    FpgaBoard fpga_;
    std::string text_;
    kicad::ImportedDesign imported_;
    fs::path side_;
    std::string importOut_;
};

TEST_P(KicadRealFpga, UnroutedImportWritesTheBoardBackUnchanged) {
    // The import must not report leaving out zero tracks, and the design must hold fewer tracks
    // than the full import did.
    EXPECT_EQ(importOut_.find("left out 0 tracks"), std::string::npos) << importOut_;
    const auto design = hostapp::design::ReadDesignFile((dir_ / "design.json").string());
    EXPECT_LT(design.board->tracks.size(), imported_.design.board->tracks.size());
    const Outcome exported =
        Run({"export-kicad", (dir_ / "design.json").string(), "--board", fpga_.board.string(),
             "--output", (dir_ / "new.kicad_pcb").string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Tracks left out of the design still come back: exporting it gives the original board byte
    // for byte, and the output says the rest is left as it is.
    EXPECT_EQ(ReadText((dir_ / "new.kicad_pcb").string()), text_);
    EXPECT_NE(exported.out.find("left as they are"), std::string::npos) << exported.out;
}

// Minutes under the sanitizers for the three boards: TESSARO_REALBOARDS_FULL=1 runs it.
class KicadRealFpgaRun : public KicadRealFpga {
  protected:
    void SetUp() override {
        // The check comes before the base SetUp, so the import is skipped as well as the run.
        if (std::getenv("TESSARO_REALBOARDS_FULL") == nullptr)
            GTEST_SKIP() << "set TESSARO_REALBOARDS_FULL=1 for the automatic run";
        KicadRealFpga::SetUp();
    }
};

TEST_P(KicadRealFpgaRun, AutomaticRunMovesSignalsWithTheirConstraints) {
    const fs::path design = dir_ / "design.json", after = dir_ / "after.json";
    const Outcome run = Run({"run", "RunAutoTessaro", design.string(), "--yes", "--seed", "1",
                             "--output", after.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The report reaches the user as the host's message, on the error stream.
    const std::string report = run.out + run.err;
    EXPECT_NE(report.find("Length Reduced From"), std::string::npos) << report;
    EXPECT_NE(report.find("Cross-Overs Reduced From"), std::string::npos) << report;
    std::cout << fpga_.board.stem().string() << ": " << report << "\n";
    std::vector<std::string> args = {"export-kicad", after.string(),
                                     "--board",      fpga_.board.string(),
                                     "--output",     (dir_ / "new.kicad_pcb").string(),
                                     "--changes",    (dir_ / "changes.csv").string()};
    // Named after the constraint file's extension, as in new.pcf; unused when the board has no
    // constraint file.
    const fs::path newConstraints = dir_ / ("new" + fpga_.constraints.extension().string());
    if (!fpga_.constraints.empty()) {
        args.insert(args.end(), {"--constraints", fpga_.constraints.string(), "--fpga", fpga_.fpga,
                                 "--constraints-output", newConstraints.string()});
    }
    const Outcome exported = Run(args);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    std::cout << exported.out << exported.err << "\n";
    const std::string written = ReadText((dir_ / "new.kicad_pcb").string());
    ExpectOnlyNetSpansDiffer(text_, written);

    // Each pad's net before and after, from the boards themselves.
    std::map<std::string, std::string> oldNet, newNet;
    // Net of each FPGA pad by pad number, read from the original and from the exported board text.
    for (const auto& footprint : kicad::ReadKicadBoard(text_).footprints)
        if (footprint.reference == fpga_.fpga)
            for (const auto& pad : footprint.pads) oldNet[pad.number] = pad.net.name;
    for (const auto& footprint : kicad::ReadKicadBoard(written).footprints)
        if (footprint.reference == fpga_.fpga)
            for (const auto& pad : footprint.pads) newNet[pad.number] = pad.net.name;
    const std::vector<std::string> changes = Lines(ReadText((dir_ / "changes.csv").string()));
    ASSERT_GT(changes.size(), 1u) << "the run moved no FPGA pin";
    for (std::size_t i = 1; i < changes.size(); ++i) {
        // Drops "REF," from the line, and the pad is the text up to the next comma: "U1,7,A,B"
        // gives "7".
        const std::string pad = changes[i].substr(fpga_.fpga.size() + 1);
        // Every changed pad must belong to the FPGA, and its net must differ between the two
        // boards.
        EXPECT_EQ(changes[i].rfind(fpga_.fpga + ",", 0), 0u) << changes[i];
        EXPECT_NE(oldNet[pad.substr(0, pad.find(','))], newNet[pad.substr(0, pad.find(','))]);
    }
    if (fpga_.constraints.empty()) return;
    // The same line names, after the rewrite, the pad that now carries its pin's old net.
    const auto format = *kicad::ConstraintFormatOf(fpga_.constraints.filename().string());
    // Mentions are matched by position, so the rewrite must keep their number and order.
    const auto before = PinsNamed(ReadText(fpga_.constraints.string()), format);
    const auto afterPins = PinsNamed(ReadText(newConstraints.string()), format);
    ASSERT_EQ(before.size(), afterPins.size());
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // A line whose pin is not an FPGA pad, or whose pad kept its net, must name the same pin
        // afterwards.
        if (oldNet.count(before[i]) == 0 || oldNet[before[i]] == newNet[before[i]]) {
            EXPECT_EQ(afterPins[i], before[i]);
            continue;
        }
        ++moved;
        // Otherwise the line must now name the pad that carries its pin's old net.
        EXPECT_EQ(newNet[afterPins[i]], oldNet[before[i]]) << before[i] << " -> " << afterPins[i];
    }
    std::cout << moved << " constraint lines moved\n";
}

// Each case is named after its board file's stem through TestName.
INSTANTIATE_TEST_SUITE_P(Found, KicadRealFpga, ::testing::ValuesIn(FpgaCases()),
                         [](const auto& info) {
                             return TestName(fs::path(info.param).stem().string());
                         });
// The same boards again, for the full automatic run.
INSTANTIATE_TEST_SUITE_P(Found, KicadRealFpgaRun, ::testing::ValuesIn(FpgaCases()),
                         [](const auto& info) {
                             return TestName(fs::path(info.param).stem().string());
                         });

INSTANTIATE_TEST_SUITE_P(Found, KicadRealBoards, ::testing::ValuesIn(RealBoardCases()),
                         [](const auto& info) {
                             return TestName(fs::path(info.param).stem().string());
                         });

}  // namespace
}  // namespace tessaro::test
