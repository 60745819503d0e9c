// The grid of the board's lines against the plain all-pairs test: long lines across the
// board, lines moved outside the area the grid was laid out for, counts cut at a limit, the
// change of a line moved to a close segment, and the crossing lines of some tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "plugin/optimizers/AssignmentTables.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

TSegment RandomSegment(std::mt19937& random, std::int32_t from, std::int32_t to) {
    std::uniform_int_distribution<std::int32_t> at(from, to);
    return {{at(random), at(random)}, {at(random), at(random)}, true};
}

std::int32_t AllPairs(const std::vector<TSegment>& lines, const TSegment& s, std::size_t skip) {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i != skip && lines[i].Present && ProperlyCross(s, lines[i])) ++count;
    return count;
}

class RatsnestLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 300; ++i) {
            // Mostly long lines across the whole area, some short, some horizontal or vertical.
            TSegment s = RandomSegment(random_, 0, 1'000'000);
            if (i % 5 == 0) s.B = {s.A.X + 3'000, s.A.Y - 2'000};
            if (i % 7 == 0) s.B.Y = s.A.Y;
            if (i % 11 == 0) s.B.X = s.A.X;
            plain_.push_back(s);
            grid_.Add(s);
        }
        grid_.Index();
    }

    void ExpectSameCounts() {
        std::int64_t total = 0;
        for (std::uint32_t i = 0; i < plain_.size(); ++i) {
            const std::int32_t expected = AllPairs(plain_, plain_[i], i);
            ASSERT_EQ(grid_.CountCrossings(plain_[i], &i, 1), expected) << "line " << i;
            total += expected;
        }
        EXPECT_EQ(grid_.TotalCrossings(), total / 2);
    }

    std::mt19937 random_{11};
    std::vector<TSegment> plain_;
    TRatsnestLines grid_;
};

TEST_F(RatsnestLinesTest, CountsAsTheAllPairsTestDoes) {
    ExpectSameCounts();
}

TEST_F(RatsnestLinesTest, MovedLinesOutsideTheLaidOutAreaStillMeetTheirCrossings) {
    for (std::uint32_t i = 0; i < plain_.size(); i += 3) {
        plain_[i] = RandomSegment(random_, -600'000, 1'700'000);
        grid_.Move(i, plain_[i]);
    }
    ExpectSameCounts();
}

TEST_F(RatsnestLinesTest, ALimitedCountStopsPastTheLimitButNeverBelowIt) {
    const TSegment probe{{0, 0}, {1'000'000, 1'000'000}, true};
    const std::int32_t full = AllPairs(plain_, probe, plain_.size());
    ASSERT_GT(full, 20);
    EXPECT_EQ(grid_.CountCrossings(probe, nullptr, 0, full), full);
    const std::int32_t cut = grid_.CountCrossings(probe, nullptr, 0, 10);
    EXPECT_GT(cut, 10);
    EXPECT_LE(cut, full);
}

TEST_F(RatsnestLinesTest, CrossingLinesOfATagAndWhetherAnyLineCrosses) {
    std::vector<std::uint32_t> tag(plain_.size(), 0);
    for (std::size_t i = 0; i < tag.size(); i += 3) tag[i] = 7;
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < plain_.size(); ++i) {
        const bool any = grid_.CrossingTagged(plain_[i], tag, 0, found);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t j = 0; j < plain_.size(); ++j)
            if (tag[j] != 0 && ProperlyCross(plain_[i], plain_[j])) expected.push_back(j);
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << "line " << i;
        ASSERT_EQ(any, AllPairs(plain_, plain_[i], plain_.size()) > 0) << "line " << i;
    }
}

// Lines on a coarse lattice (shared ends, lines through each other's ends, collinear overlaps:
// every case a shortcut over the strip between two segments could get wrong) or anywhere.
struct Layout {
    const char* name;
    std::int32_t step;  // 1: anywhere
    friend void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }
};

class CountChangeTest : public ::testing::TestWithParam<Layout> {
  protected:
    TPoint Point(std::int32_t from, std::int32_t to) {
        std::uniform_int_distribution<std::int32_t> at(from / step(), to / step());
        return {at(random_) * step(), at(random_) * step()};
    }
    std::int32_t step() const { return GetParam().step; }
    std::mt19937 random_{3};
};

TEST_P(CountChangeTest, IsTheDifferenceOfTheTwoCounts) {
    std::vector<TSegment> plain;
    TRatsnestLines grid;
    for (int i = 0; i < 400; ++i) {
        plain.push_back({Point(0, 100'000), Point(0, 100'000), true});
        grid.Add(plain.back());
    }
    grid.Index();
    for (int trial = 0; trial < 400; ++trial) {
        // A line of the set leaves for a segment from copper nearby, to the same end or another.
        const auto own = static_cast<std::uint32_t>(trial % 400);
        const auto other = static_cast<std::uint32_t>((trial * 7 + 1) % 400);
        const TSegment from = plain[own];
        const std::int32_t reach = std::max(6'000, 2 * step());
        const TPoint shift = Point(-reach, reach);
        TSegment to{{from.A.X + shift.X, from.A.Y + shift.Y}, from.B, true};
        if (trial % 3 == 0) to.B = Point(0, 100'000);
        if (trial % 5 == 0) to.A = plain[other].B;  // through another line's end
        const std::uint32_t skip[] = {own, other};
        const auto without = [&](const TSegment& s) {
            std::int32_t count = 0;
            for (std::uint32_t i = 0; i < plain.size(); ++i)
                if (i != own && i != other && ProperlyCross(s, plain[i])) ++count;
            return count;
        };
        ASSERT_EQ(grid.CountChange(from, to, skip, 2), without(to) - without(from))
            << "trial " << trial;
        if (trial % 4 == 0) {
            plain[own] = to;
            grid.Move(own, to);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CountChangeTest,
                         ::testing::Values(Layout{"anywhere", 1}, Layout{"lattice", 10'000}),
                         ByPrinted());

}  // namespace
}  // namespace tessaro::test
