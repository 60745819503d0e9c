// The grid of the board's lines against the plain all-pairs test: long lines across the
// board, lines moved outside the area the grid was laid out for, and counts cut at a limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "plugin/optimizers/AssignmentTables.h"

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

}  // namespace
}  // namespace tessaro::test
