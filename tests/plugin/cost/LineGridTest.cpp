// The line grid hands out every entered line that meets the looked-up segment, each once: on
// crowded random lines, on fans of nearly parallel lines from one point, on level and upright
// lines along cell borders, and on coordinates too large for exact products.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "host/LineCrossing.h"
#include "plugin/model/LineGrid.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using cost_detail::TLineGrid;
using cost_detail::TSegment;

enum class Shape { Random, Fan, Upright };

struct GridCase {
    const char* name;
    Shape shape;
    std::int64_t spread;  // coordinates in 0 .. spread
    bool narrows;         // false where every line shares a cell with every other (a fan)
    friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<TSegment> Lines(const GridCase& c, std::mt19937_64& random) {
    auto coordinate = [&]() {
        return static_cast<double>(static_cast<std::int64_t>(random() % (c.spread + 1)));
    };
    std::vector<TSegment> lines;
    for (int i = 0; i < 400; ++i) {
        TSegment s{coordinate(), coordinate(), coordinate(), coordinate()};
        if (c.shape == Shape::Fan) {
            // Every line leaves one of two nearby points: long, nearly parallel neighbours.
            s.x1 = static_cast<double>(c.spread / 2 + i % 2);
            s.y1 = 0;
        } else if (c.shape == Shape::Upright) {
            // Level or upright lines on a few positions, so ends and overlaps meet exactly.
            const double at = static_cast<double>((random() % 5) * (c.spread / 4));
            if (i % 2)
                s.x2 = s.x1 = at;
            else
                s.y2 = s.y1 = at;
        }
        lines.push_back(s);
    }
    return lines;
}

class LineGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(LineGrid, HandsOutEveryMeetingLineOnce) {
    std::mt19937_64 random(5);
    const std::vector<TSegment> lines = Lines(GetParam(), random);
    // Half the lines are entered; all are looked up, entered or not.
    std::vector<std::uint32_t> members;
    for (std::uint32_t i = 0; i < lines.size(); i += 2) members.push_back(i);
    TLineGrid grid;
    grid.Build(lines, members, lines.size());
    ASSERT_FALSE(grid.Empty());

    std::size_t meetings = 0, handedOut = 0;
    for (const TSegment& a : lines) {
        std::multiset<std::uint32_t> near;
        grid.ForEachNear(a, [&](std::uint32_t i) { near.insert(i); });
        handedOut += near.size();
        EXPECT_LE(near.size(), grid.EntriesNear(a));
        for (const std::uint32_t i : members) {
            const TSegment& b = lines[i];
            EXPECT_LE(near.count(i), 1u) << "line " << i << " handed out twice";
            if (host::SegmentsIntersect(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2)) {
                ++meetings;
                EXPECT_EQ(near.count(i), 1u) << "line " << i << " meets but was not handed out";
            }
        }
    }
    // The cases are built to meet often, and the grid must narrow the search where lines
    // do not all share one point.
    EXPECT_GT(meetings, lines.size());
    if (GetParam().narrows) {
        EXPECT_LT(handedOut, lines.size() * members.size() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineGrid,
    ::testing::Values(GridCase{"crowded_random", Shape::Random, 100000, true},
                      GridCase{"fan_from_one_point", Shape::Fan, 1000000, false},
                      GridCase{"level_and_upright", Shape::Upright, 4000, true},
                      GridCase{"too_large_for_exact_products", Shape::Random, 2000000000, true}),
    ByPrinted());

TEST(LineGridLookUp, EmptyGridHandsOutNothing) {
    TLineGrid grid;
    grid.Build({TSegment{0, 0, 10, 10}}, {}, 1);
    bool any = false;
    grid.ForEachNear(TSegment{0, 10, 10, 0}, [&](std::uint32_t) { any = true; });
    EXPECT_FALSE(any);
    EXPECT_TRUE(grid.Empty());
}

}  // namespace
}  // namespace tessaro::test
