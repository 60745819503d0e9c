// Drawing a board: the ratsnest summary and the SVG with its legend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostapp/board/Board.h"
#include "hostapp/render/SvgRenderer.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"

namespace hostapp::design {

// Declared in DisplayUnit's namespace so gtest finds it by argument-dependent lookup and prints
// the unit's name in test names and messages.
void PrintTo(DisplayUnit unit, std::ostream* os) {
    *os << (unit == DisplayUnit::Metric ? "Metric" : "Imperial");
}

}  // namespace hostapp::design

namespace tessaro::test {
namespace {

// Nets A and B cross at (5, 5); the two lines of net C meet at pad 7 without crossing.
hostapp::design::BoardData Crossed(hostapp::design::DisplayUnit unit) {
    // A's diagonal from (0,0) to (10,10) and B's from (0,10) to (10,0), each sqrt(200) long, cross
    // at (5, 5). C's free pads give two 5-long lines, 20 to 25 and 25 to 30. That makes four
    // connections, one crossing, and a length of 2·sqrt(200) + 10.
    auto data = Board({"A", "B", "C"});
    data.displayUnit = unit;
    // Only U1 is passed true, and the SVG test expects just its two pads outlined as swappable.
    data.components = {Component("U1", "ID1", {Pad("1", 0, 0, "A"), Pad("2", 10, 10, "A")}, true),
                       Component("U2", "ID2", {Pad("1", 0, 10, "B"), Pad("2", 10, 0, "B")})};
    data.pads = {Pad("6", 20, 0, "C"), Pad("7", 25, 0, "C"), Pad("8", 30, 0, "C")};
    // Copper that adds no connection: routing of A ending in a via, and unconnected pieces.
    data.tracks = {Track(0, 0, 0, -3, "A", 1), Track(20, 5, 30, 5, "", 32),
                   Track(20, 8, 30, 8, "", 3)};
    data.vias = {Via(0, -3, "A")};
    data.arcs = {Arc(35, 5, 2, 0, 270, "")};
    data.fills = {{At(-5, 12), At(-2, 15), 32, ""}};
    return data;
}

// About 2 × 14.142 + 10 = 38.284 mm.
const double kCrossedLengthMm = 2 * std::sqrt(200.0) + 10;

// Reads the whole file into one string through its stream buffer.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Formats one value with a printf format into a 64-byte buffer, so the expected legend text rounds
// the way printf does.
std::string Fmt(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Restarts one character after each hit, so overlapping matches count: Count("aaa", "aa") is 2.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SummariseRatsnest, CountsLengthAndCrossingsOfTheShownConnections) {
    hostapp::Board board(Crossed(hostapp::design::DisplayUnit::Metric), "/x/test.pcb", nullptr);
    hostapp::RatsnestSummary s = hostapp::SummariseRatsnest(board);
    EXPECT_EQ(s.connections, 4);
    EXPECT_NEAR(ToMm(s.totalLength), kCrossedLengthMm, 1e-5);
    EXPECT_EQ(s.crossings, 1);

    // Hiding B's connections removes one diagonal: the length drops by sqrt(200), and the only
    // crossing goes, so only shown connections are counted.
    board.NetByName("B")->HideNetConnects();
    s = hostapp::SummariseRatsnest(board);
    EXPECT_EQ(s.connections, 3);
    EXPECT_NEAR(ToMm(s.totalLength), kCrossedLengthMm - std::sqrt(200.0), 1e-5);
    EXPECT_EQ(s.crossings, 0);
}

class BoardSvg : public ::testing::TestWithParam<hostapp::design::DisplayUnit> {};

TEST_P(BoardSvg, HoldsTheTitleAndTheLegendNumbers) {
    const auto unit = GetParam();
    hostapp::Board board(Crossed(unit), "/x/test.pcb", nullptr);
    // The unit's integer value is in the file name, so the two parameter runs write separate
    // files.
    const auto path = std::filesystem::temp_directory_path() /
                      ("board-svg-" + std::to_string(static_cast<int>(unit)) + ".svg");
    hostapp::WriteBoardSvg(board, path.string(), "Crossed <nets> & more");
    const std::string svg = ReadFile(path);
    // Removed before the checks, so a failed expectation leaves no file behind.
    std::filesystem::remove(path);

    // rfind at position 0 tests that the text begins with the XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find("Crossed &lt;nets&gt; &amp; more"), std::string::npos);
    EXPECT_NE(svg.find("Connections: 4<"), std::string::npos);
    EXPECT_NE(svg.find("Crossings: 1<"), std::string::npos);
    // Metric shows two decimals in mm, imperial three in inches: 38.284 mm / 25.4 gives 1.507 in.
    const std::string length = unit == hostapp::design::DisplayUnit::Metric
                                   ? Fmt("Total length: %.2f mm<", kCrossedLengthMm)
                                   : Fmt("Total length: %.3f in<", kCrossedLengthMm / 25.4);
    EXPECT_NE(svg.find(length), std::string::npos) << length;
    // U1 allows swapping: its two pads are outlined, U2's and the free pads are not.
    EXPECT_EQ(Count(svg, "class=\"swappable\""), 2);
}

INSTANTIATE_TEST_SUITE_P(Units, BoardSvg,
                         ::testing::Values(hostapp::design::DisplayUnit::Metric,
                                           hostapp::design::DisplayUnit::Imperial),
                         ByPrinted());

TEST(BoardSvgFile, AnUnwritablePathRaises) {
    hostapp::Board board(Crossed(hostapp::design::DisplayUnit::Metric), "/x/test.pcb", nullptr);
    // The folder does not exist, so the file cannot be opened and the call must throw
    // runtime_error.
    EXPECT_THROW(hostapp::WriteBoardSvg(board, "/nonexistent-folder/board.svg", "t"),
                 std::runtime_error);
}

// n nets across and n nets down: every one across crosses every one down.
hostapp::design::BoardData Grid(int n) {
    // Net Hi runs across at y = i + 0.5 from x = -1 to n + 1, and Vi runs down at x = i + 0.5 from
    // y = -1 to n + 1. Each across line meets each down line inside the square and parallel ones
    // never meet, so there are n·n crossings.
    std::vector<std::string> nets;
    std::vector<hostapp::design::PadData> pads;
    for (int i = 0; i < n; ++i) {
        const std::string across = "H" + std::to_string(i), down = "V" + std::to_string(i);
        nets.push_back(across);
        nets.push_back(down);
        pads.push_back(Pad(across + "a", -1, i + 0.5, across));
        pads.push_back(Pad(across + "b", n + 1, i + 0.5, across));
        pads.push_back(Pad(down + "a", i + 0.5, -1, down));
        pads.push_back(Pad(down + "b", i + 0.5, n + 1, down));
    }
    auto data = Board(nets);
    data.pads = pads;
    return data;
}

TEST(BoardSvgDrawing, CountsEveryCrossingButMarksOnlyTheFirstTwoThousand) {
    struct Case {
        int n;
        int marks;
    };
    // n = 10 gives 100 crossings, all marked. n = 60 gives 3600 in the legend but only 2000
    // circles.
    for (const Case c : {Case{10, 100}, Case{60, 2000}}) {
        hostapp::Board board(Grid(c.n), "/x/grid.pcb", nullptr);
        std::ostringstream svg;
        hostapp::DrawBoardSvg(board, svg, "grid");
        EXPECT_NE(svg.str().find("Crossings: " + std::to_string(c.n * c.n) + "<"),
                  std::string::npos);
        EXPECT_EQ(Count(svg.str(), "<circle"), c.marks) << c.n;
    }
}

TEST(BoardSvgDrawing, NamesWithControlCharactersStayValidXml) {
    auto data = Crossed(hostapp::design::DisplayUnit::Metric);
    // Seven bytes: a NUL, a control byte, angle brackets and 0xFF; the explicit length keeps the
    // NUL and what follows it.
    data.components[0].designator = std::string("U\0\x01<1>\xff", 7);
    hostapp::Board board(data, "/x/test.pcb", nullptr);
    std::ostringstream out;
    hostapp::DrawBoardSvg(board, out, std::string("t\x1b[2J", 5));
    const std::string svg = out.str();
    // Every output byte must be a printable byte or a newline.
    for (char ch : svg)
        EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 || ch == '\n')
            << "byte " << static_cast<int>(static_cast<unsigned char>(ch));
    // Control and invalid bytes are written as \xNN with uppercase hex, and angle brackets as
    // entities.
    EXPECT_NE(svg.find(">U\\x00\\x01&lt;1&gt;\\xFF</text>"), std::string::npos);
    EXPECT_NE(svg.find(">t\\x1B[2J</text>"), std::string::npos);
}

}  // namespace

}  // namespace tessaro::test
