// The four-at-a-time count of crossing pairs over a whole set of lines against the scalar
// crossing test of every pair, on sets where rounding, shared ends, overlaps and the layer
// rule decide.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "plugin/model/Geometry.h"
#include "plugin/model/PairCrossings.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

constexpr host::Layer Top = 1, Bottom = 32, Multi = 74;

std::int64_t ScalarCount(const std::vector<TMeasuredLine>& lines) {
    std::int64_t count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TMeasuredLine& p = lines[i];
        const THotSpot a1(p.x1, p.y1, p.l1, nullptr), a2(p.x2, p.y2, p.l2, nullptr);
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const TMeasuredLine& q = lines[j];
            const THotSpot b1(q.x1, q.y1, q.l1, nullptr), b2(q.x2, q.y2, q.l2, nullptr);
            if (LinesCross(&a1, &a2, &b1, &b2)) ++count;
        }
    }
    return count;
}

// Lines whose ends are drawn from a pool of points: a small pool gives many shared ends,
// repeated lines and lines of no length; points on one straight line give collinear
// overlaps; a wide spread puts the arithmetic where doubles round.
struct LineSet {
    const char* name;
    std::int64_t spread;  // coordinates within +-spread
    int poolSize;         // distinct points the ends are drawn from
    bool collinear;       // every point on the line y = 3x + 7 (within the spread)
    int lineCount;
    friend void PrintTo(const LineSet& c, std::ostream* os) { *os << c.name; }
};

std::vector<TMeasuredLine> Draw(const LineSet& c, std::uint32_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int64_t> coordinate(-c.spread, c.spread);
    struct Point {
        std::int32_t x, y;
    };
    std::vector<Point> pool;
    for (int i = 0; i < c.poolSize; ++i) {
        const std::int64_t x = coordinate(random);
        const std::int64_t y = c.collinear ? (x - 7) / 3 * 3 + 7 : coordinate(random);
        pool.push_back({static_cast<std::int32_t>(c.collinear ? (y - 7) / 3 : x),
                        static_cast<std::int32_t>(y)});
    }
    const host::Layer layers[] = {Top, Top, Bottom, Multi};
    std::uniform_int_distribution<int> pick(0, c.poolSize - 1), layer(0, 3);
    std::vector<TMeasuredLine> lines;
    for (int i = 0; i < c.lineCount; ++i) {
        const Point& a = pool[static_cast<std::size_t>(pick(random))];
        const Point& b = pool[static_cast<std::size_t>(pick(random))];
        lines.push_back({a.x, a.y, b.x, b.y, layers[layer(random)], layers[layer(random)]});
    }
    return lines;
}

class PairCrossings : public ::testing::TestWithParam<LineSet> {};

TEST_P(PairCrossings, CountsWhatTheScalarTestCounts) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const std::vector<TMeasuredLine> lines = Draw(GetParam(), seed);
        const std::int64_t expected = ScalarCount(lines);
        ASSERT_GT(expected, 0) << "seed " << seed << " draws no crossing to count";
        EXPECT_EQ(CountCrossingPairs(lines), expected) << "seed " << seed;
        // Counting after the first few lines checks the vector lanes at every alignment.
        for (std::size_t skip = 1; skip < 4; ++skip) {
            const std::vector<TMeasuredLine> rest(lines.begin() + skip, lines.end());
            EXPECT_EQ(CountCrossingPairs(rest), ScalarCount(rest))
                << "seed " << seed << ", from line " << skip;
        }
    }
}

constexpr std::int64_t Int32Max = 2147483647;

INSTANTIATE_TEST_SUITE_P(Lines, PairCrossings,
                         ::testing::Values(LineSet{"scattered", 1000000, 400, false, 301},
                                           LineSet{"shared_ends_and_repeats", 50, 12, false, 203},
                                           LineSet{"collinear_overlaps", 200, 30, true, 150},
                                           LineSet{"collinear_far_out", Int32Max, 40, true, 150},
                                           LineSet{"whole_int32_range", Int32Max, 200, false, 257},
                                           LineSet{"whole_int32_range_few_points", Int32Max, 9,
                                                   false, 130}),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(PairCrossingsEdges, EmptyAndSingleLineSetsCrossNothing) {
    EXPECT_EQ(CountCrossingPairs({}), 0);
    EXPECT_EQ(CountCrossingPairs({{0, 0, 10, 10, Top, Top}}), 0);
}

}  // namespace
}  // namespace tessaro::test
