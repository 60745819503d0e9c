// The real open-hardware boards beside the repository (../shared/realboards, or the folder
// TESSARO_REALBOARDS names): import, an automatic run, export. Skipped where they are absent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "hostapp/design/DesignFile.h"
#include "kicad/board/KicadExport.h"
#include "kicad/board/KicadImport.h"
#include "support/CommandFolder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

fs::path RealBoardsFolder() {
    if (const char* given = std::getenv("TESSARO_REALBOARDS")) return given;
    return fs::path(TESSARO_SOURCE_DIR) / ".." / "shared" / "realboards";
}

std::vector<fs::path> RealBoards() {
    std::vector<fs::path> boards;
    std::error_code error;
    if (!fs::is_directory(RealBoardsFolder(), error)) return boards;
    for (const auto& entry : fs::recursive_directory_iterator(RealBoardsFolder(), error))
        if (entry.path().extension() == ".kicad_pcb") boards.push_back(entry.path());
    std::sort(boards.begin(), boards.end());
    return boards;
}

// Track ends lying on a copper pad of another net: each as "track i end k on REF-PAD".
std::set<std::string> ForeignTouches(const kicad::KicadBoard& board) {
    std::set<std::string> found;
    for (std::size_t i = 0; i < board.tracks.size(); ++i) {
        const kicad::BoardTrack& track = board.tracks[i];
        for (const kicad::Xy end : {track.start, track.end}) {
            for (const auto& footprint : board.footprints) {
                for (const auto& pad : footprint.pads) {
                    if (!kicad::IsCopperPad(pad) ||
                        (pad.layer != kicad::kMultiLayer && pad.layer != track.layer))
                        continue;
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
    std::sort(sites.begin(), sites.end(),
              [](auto x, auto y) { return x.first->begin < y.first->begin; });
    std::size_t fromA = 0, fromB = 0;
    for (const auto& [siteA, siteB] : sites) {
        ASSERT_EQ(before.substr(fromA, siteA->begin - fromA),
                  after.substr(fromB, siteB->begin - fromB));
        fromA = siteA->end;
        fromB = siteB->end;
    }
    EXPECT_EQ(before.substr(fromA), after.substr(fromB));
}

// One case a board; "none" when the folder holds none, so the run says it skipped them.
std::vector<std::string> RealBoardCases() {
    std::vector<std::string> cases;
    for (const fs::path& board : RealBoards()) cases.push_back(board.string());
    if (cases.empty()) cases.push_back("none");
    return cases;
}

class KicadRealBoards : public CommandFolder, public ::testing::WithParamInterface<std::string> {};

TEST_P(KicadRealBoards, ImportRunAndExportTouchOnlyNets) {
    if (GetParam() == "none") GTEST_SKIP() << "no real boards in " << RealBoardsFolder();
    {
        const fs::path path = GetParam();
        const std::string text = ReadText(path.string());
        kicad::ImportedDesign imported = kicad::ImportBoard(text, path.filename().string());
        // The component with the most pads swaps its signal pins (nets on at most 3 pads).
        auto& components = imported.design.board->components;
        auto& biggest =
            *std::max_element(components.begin(), components.end(),
                              [](auto& x, auto& y) { return x.pads.size() < y.pads.size(); });
        biggest.pinSwap = true;
        std::map<std::string, int> padsOnNet;
        for (const auto& component : components)
            for (const auto& pad : component.pads) ++padsOnNet[pad.net];
        for (auto& symbol : imported.design.schematics[0].components) {
            if (symbol.uniqueId != biggest.uniqueId) continue;
            for (auto& pin : symbol.pins)
                if (!pin.net.empty() && padsOnNet[pin.net] <= 3) pin.pinSwap = "1";
        }
        const fs::path design = dir_ / "design.json";
        const fs::path after = dir_ / "after.json";
        fs::remove(after);
        hostapp::design::WriteDesignFile(imported.design, design.string());
        const Outcome run = Run({"run", "RunAutoTessaro", design.string(), "--yes", "--seed", "1",
                                 "--output", after.string()});
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 5) << run.err;
        const auto result =
            hostapp::design::ReadDesignFile((fs::exists(after) ? after : design).string());
        const kicad::ExportedBoard exported = kicad::ExportBoard(result, text);
        ExpectOnlyNetSpansDiffer(text, exported.text);
        const auto touchesBefore = ForeignTouches(kicad::ReadKicadBoard(text));
        const auto touchesAfter = ForeignTouches(kicad::ReadKicadBoard(exported.text));
        EXPECT_TRUE(std::includes(touchesBefore.begin(), touchesBefore.end(), touchesAfter.begin(),
                                  touchesAfter.end()))
            << "a track now ends on a pad of another net";
    }
}

INSTANTIATE_TEST_SUITE_P(Found, KicadRealBoards, ::testing::ValuesIn(RealBoardCases()),
                         [](const auto& info) {
                             return TestName(fs::path(info.param).stem().string());
                         });

}  // namespace
}  // namespace tessaro::test
