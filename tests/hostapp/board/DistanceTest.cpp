// The true distance between the copper of two primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/BoardInspect.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using hostapp::design::PadShape;

// what names the case in failure output; expectedMm is the expected distance in millimetres.
struct DistanceCase {
    const char* what;
    std::function<void(hostapp::design::BoardData&)> place;  // places exactly two objects
    double expectedMm;
    friend void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.what; }
};

class PrimPrimDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PrimPrimDistance, MeasuresBetweenTheCopperShapes) {
    const DistanceCase& c = GetParam();
    // The board has no nets, so the objects are placed with an empty net name.
    auto data = Board({});
    c.place(data);
    hostapp::Board board(data, "/x/test.pcb", nullptr);
    const auto objects = board.Objects();
    ASSERT_EQ(objects.size(), 2u);
    host::IPCB_Primitive* a = objects[0]->Interface();
    host::IPCB_Primitive* b = objects[1]->Interface();
    // Lengths are whole internal units: a few units of rounding either way.
    const double tolerance = 3.0;
    // The distance must be the same whichever object comes first.
    EXPECT_NEAR(board.PrimPrimDistance(a, b), c.expectedMm * Mm(1.0), tolerance) << c.what;
    EXPECT_NEAR(board.PrimPrimDistance(b, a), c.expectedMm * Mm(1.0), tolerance) << c.what;
}

// A fill from corner (x1, y1) to corner (x2, y2) on layer 1 with no net.
hostapp::design::FillData FillOf(double x1, double y1, double x2, double y2) {
    return {At(x1, y1), At(x2, y2), 1, ""};
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimPrimDistance,
    ::testing::Values(
        DistanceCase{"disc to disc",
                     [](auto& d) {
                         // Centres 3 apart with an expected gap of 2.0 mean the two default pad
                         // radii add up to 1.
                         d.pads = {Pad("a", 0, 0, ""), Pad("b", 3, 0, "")};
                     },
                     2.0},
        DistanceCase{"overlapping discs",
                     [](auto& d) {
                         d.pads = {Pad("a", 0, 0, ""), Pad("b", 0.8, 0, "")};
                     },
                     0.0},
        DistanceCase{"box side to capsule",
                     [](auto& d) {
                         // The box's half width is 1 and the track's half width is 0.2, at x 3,
                         // which gives 3 - 1 - 0.2.
                         d.pads = {Pad("a", 0, 0, "", 1, PadShape::Rectangular, 2, 1)};
                         d.tracks = {Track(3, -5, 3, 5, "", 1, 0.4)};
                     },
                     3 - 1 - 0.2},
        DistanceCase{"box corner to disc",
                     [](auto& d) {
                         // The box's corner is at (2, 1) and the via is at (4, 5), so the
                         // corner-to-centre distance is sqrt(4 + 16), less the via radius 0.5.
                         d.pads = {Pad("a", 0, 0, "", 1, PadShape::Rectangular, 4, 2)};
                         d.vias = {Via(4, 5, "", 1, 32, 1.0)};
                     },
                     std::sqrt(2.0 * 2 + 4 * 4) - 0.5},
        DistanceCase{"rounded box corner to disc",
                     [](auto& d) {
                         // Corners rounded with radius 1: the copper near (2, 1) is the arc
                         // about (1, 0).
                         d.pads = {Pad("a", 0, 0, "", 1, PadShape::Rounded, 4, 2)};
                         // From the via centre (4, 5) to the arc centre (1, 0) is sqrt(34);
                         // subtract the corner radius 1 and the via radius 0.5.
                         d.vias = {Via(4, 5, "", 1, 32, 1.0)};
                     },
                     std::sqrt(3.0 * 3 + 5 * 5) - 1 - 0.5},
        DistanceCase{"rounded box side to capsule",
                     [](auto& d) {
                         // Half of the box's width 1 is 0.5; the track at x 2 has half width 0.1.
                         d.pads = {Pad("a", 0, 0, "", 1, PadShape::Rounded, 1, 3)};
                         d.tracks = {Track(2, -5, 2, 5, "", 1, 0.2)};
                     },
                     2 - 0.5 - 0.1},
        DistanceCase{"parallel tracks",
                     [](auto& d) {
                         d.tracks = {Track(0, 0, 10, 0, ""), Track(0, 1, 10, 1, "")};
                     },
                     0.8},
        DistanceCase{"arc end to disc outside its sweep",
                     [](auto& d) {
                         // The sweep from 0 to 90 degrees ends at (5, 0) and (0, 5). Seen from (0,
                         // -3), the nearest copper is the end (5, 0): sqrt(25 + 9), less the half
                         // widths 0.1 and 0.5.
                         d.arcs = {Arc(0, 0, 5, 0, 90, "")};
                         d.vias = {Via(0, -3, "", 1, 32, 1.0)};
                     },
                     std::sqrt(5.0 * 5 + 3 * 3) - 0.1 - 0.5},
        DistanceCase{"arc to disc within its sweep",
                     [](auto& d) {
                         // (6, 6) lies at 45 degrees, inside the sweep, so the distance is
                         // measured along the radius: sqrt(72) - 5, less the half widths.
                         d.arcs = {Arc(0, 0, 5, 0, 90, "")};
                         d.vias = {Via(6, 6, "", 1, 32, 1.0)};
                     },
                     std::sqrt(72.0) - 5 - 0.1 - 0.5},
        DistanceCase{"arc above a track, normal through the centre",
                     [](auto& d) {
                         d.tracks = {Track(-10, 7, 10, 7, "")};
                         // The semicircle's top, (0, 5), faces the track at y 7: a gap of 2 less
                         // the two half widths.
                         d.arcs = {Arc(0, 0, 5, 0, 180, "")};
                     },
                     7 - 5 - 0.1 - 0.1},
        DistanceCase{"track crossing an arc",
                     [](auto& d) {
                         // The diagonal from the centre meets the arc at radius 5, so the copper
                         // touches.
                         d.tracks = {Track(0, 0, 10, 10, "")};
                         d.arcs = {Arc(0, 0, 5, 0, 90, "")};
                     },
                     0.0},
        DistanceCase{"arc whose sweep turns away from a track",
                     [](auto& d) {
                         d.tracks = {Track(-10, 7, 10, 7, "")};
                         // The lower half's nearest points to y 7 are its ends at (±5, 0): 7 less
                         // the two half widths.
                         d.arcs = {Arc(0, 0, 5, 180, 360, "")};  // the lower half
                     },
                     7 - 0.1 - 0.1},
        DistanceCase{"concentric arcs",
                     [](auto& d) {
                         // The radii are 5 and 7 and the sweeps overlap from 45 to 90 degrees, so
                         // along a common radius the gap is 2, less 0.2 for the widths.
                         d.arcs = {Arc(0, 0, 5, 0, 90, ""), Arc(0, 0, 7, 45, 135, "")};
                     },
                     2 - 0.2},
        DistanceCase{"arcs facing across their centres' line",
                     [](auto& d) {
                         // The right half about the origin reaches (2, 0), and the left half about
                         // (10, 0) reaches (7, 0): a gap of 5 less the widths.
                         d.arcs = {Arc(0, 0, 2, -90, 90, ""), Arc(10, 0, 3, 90, 270, "")};
                     },
                     10 - 2 - 3 - 0.2},
        DistanceCase{"region edge to disc",
                     [](auto& d) {
                         // The triangle's long edge is x + y = 4; from (3, 3) that edge is (3 + 3
                         // - 4) / sqrt 2 away, less the via radius.
                         d.vias = {Via(3, 3, "", 1, 32, 1.0)};
                         d.regions = {{{At(0, 0), At(4, 0), At(0, 4)}, 1, ""}};
                     },
                     2 / std::sqrt(2.0) - 0.5},
        DistanceCase{"disc inside a region",
                     [](auto& d) {
                         // The via at (1, 1) lies inside the triangle, so containment counts as a
                         // distance of zero.
                         d.vias = {Via(1, 1, "", 1, 32, 0.2)};
                         d.regions = {{{At(0, 0), At(4, 0), At(0, 4)}, 1, ""}};
                     },
                     0.0},
        DistanceCase{"fills apart diagonally",
                     [](auto& d) {
                         // The facing corners are (2, 2) and (5, 6), a difference of 3 by 4, so
                         // the distance is 5.
                         d.fills = {FillOf(0, 0, 2, 2), FillOf(5, 6, 8, 8)};
                     },
                     5.0},
        DistanceCase{"fill to arc inside it",
                     [](auto& d) {
                         // The arc lies wholly inside the fill, which counts as a distance of
                         // zero.
                         d.arcs = {Arc(5, 5, 1, 0, 90, "")};
                         d.fills = {FillOf(0, 0, 10, 10)};
                     },
                     0.0}),
    ByPrinted());

}  // namespace

}  // namespace tessaro::test
