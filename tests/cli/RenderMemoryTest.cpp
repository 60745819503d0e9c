// Drawing a board whose unrouted connections cross n² times: the program's peak memory stays
// under a fixed ceiling, and the legend still counts every crossing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

using RenderMemoryTest = CommandFolder;

// n nets across and n nets down, each a pair of free pads: every one across crosses every
// one down.
nlohmann::json GridDesign(int n) {
    nlohmann::json nets = nlohmann::json::array(), pads = nlohmann::json::array();
    auto pad = [&pads](const std::string& name, double x, double y, const std::string& net) {
        pads.push_back({{"name", name},
                        {"at", {x, y}},
                        {"layer", "top"},
                        {"shape", "rect"},
                        {"size", {0.2, 0.2}},
                        {"net", net}});
    };
    for (int i = 0; i < n; ++i) {
        const std::string across = "H" + std::to_string(i), down = "V" + std::to_string(i);
        nets.push_back(across);
        nets.push_back(down);
        pad(across + "a", -1, i + 0.5, across);
        pad(across + "b", n + 1, i + 0.5, across);
        pad(down + "a", i + 0.5, -1, down);
        pad(down + "b", i + 0.5, n + 1, down);
    }
    nlohmann::json board = {{"file", "grid.pcb"},
                            {"displayUnit", "metric"},
                            {"nets", nets},
                            {"differentialPairs", nlohmann::json::array()},
                            {"components", nlohmann::json::array()},
                            {"pads", pads}};
    for (const char* none : {"tracks", "arcs", "vias", "fills", "regions"})
        board[none] = nlohmann::json::array();
    return {{"format", "tessaro-design"}, {"version", 1}, {"unit", "mm"}, {"board", board}};
}

TEST_F(RenderMemoryTest, ADenselyCrossedBoardDrawsWithinAFixedCeiling) {
    const int n = 120;
    const fs::path design = dir_ / "grid.json", svg = dir_ / "grid.svg";
    std::ofstream(design) << GridDesign(n).dump();

    Outcome r = Run({"render", design.string(), "--output", svg.string()});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string drawing = ReadText(svg);
    EXPECT_NE(drawing.find("Crossings: " + std::to_string(n * n) + "<"), std::string::npos);
    EXPECT_LT(drawing.size(), 2'000'000u) << "the marks are capped";
    // Sanitizers included: the program alone needs well under this, one mark a crossing
    // would not.
    EXPECT_LT(r.peakKilobytes, 150 * 1024) << r.peakKilobytes << " KB";
}

}  // namespace
}  // namespace tessaro::test
