// Kept crossing counts against fresh counts through the grid while lines move: replayed over a
// few moves, recounted after many, derived from another line's count, cut at a limit, and the
// change of a move of several lines at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "plugin/optimizers/KeptCrossings.h"

namespace tessaro::test {
namespace {

class KeptCrossingsTest : public ::testing::Test {
  protected:
    static constexpr std::uint32_t LineCount = 120;
    static constexpr std::size_t SegmentsPerLine = 4;

    void SetUp() override {
        for (std::uint32_t i = 0; i < LineCount; ++i) {
            for (std::size_t k = 0; k < SegmentsPerLine; ++k)
                candidates_.push_back(RandomSegment(i % 9 == 0 && k == 0));
            lines_.Add(candidates_[i * SegmentsPerLine]);
        }
        lines_.Index();
    }

    // Some candidates draw nothing, as a sub-net without net does.
    TSegment RandomSegment(bool absent) {
        std::uniform_int_distribution<std::int32_t> at(0, 100'000);
        return {{at(random_), at(random_)}, {at(random_), at(random_)}, !absent};
    }
    const TSegment& Candidate(std::uint32_t line, std::size_t k) const {
        return candidates_[line * SegmentsPerLine + k];
    }
    std::uint32_t AnyLine() {
        return std::uniform_int_distribution<std::uint32_t>(0, LineCount - 1)(random_);
    }
    std::size_t AnyCandidate() {
        return std::uniform_int_distribution<std::size_t>(0, SegmentsPerLine - 1)(random_);
    }
    void MoveSome(int moves) {
        for (int m = 0; m < moves; ++m) {
            const std::uint32_t line = AnyLine();
            lines_.Move(line, Candidate(line, AnyCandidate()));
        }
    }
    // Every candidate's kept count equals a fresh count where the lines lie now.
    void ExpectKeptAsFresh(TKeptCrossings& kept) {
        for (std::uint32_t line = 0; line < LineCount; ++line)
            for (std::size_t k = 0; k < SegmentsPerLine; ++k)
                ASSERT_EQ(kept.Of(line * SegmentsPerLine + k, Candidate(line, k), line),
                          lines_.CountCrossings(Candidate(line, k), &line, 1))
                    << "line " << line << " candidate " << k;
    }

    std::mt19937 random_{5};
    std::vector<TSegment> candidates_;
    TRatsnestLines lines_;
};

TEST_F(KeptCrossingsTest, FollowTheLinesOverFewAndOverManyMoves) {
    TKeptCrossings kept(lines_, candidates_.size());
    ExpectKeptAsFresh(kept);
    for (const int moves : {1, 7, 40, static_cast<int>(TKeptCrossings::ReplayLimit) + 30, 3}) {
        MoveSome(moves);
        ExpectKeptAsFresh(kept);
    }
}

TEST_F(KeptCrossingsTest, ACountDerivedFromAnotherLinesCountIsTheFreshCount) {
    TKeptCrossings kept(lines_, candidates_.size());
    for (int round = 0; round < 6; ++round) {
        for (std::uint32_t line = 0; line < LineCount; ++line) {
            // The candidate of one line counted from a candidate of the next one, or of itself.
            const std::uint32_t other = round % 3 == 0 ? line : (line + 1) % LineCount;
            const std::size_t k = AnyCandidate(), otherK = (k + 1) % SegmentsPerLine;
            const TKeptCrossings::TReference reference{other * SegmentsPerLine + otherK,
                                                       &Candidate(other, otherK), other};
            ASSERT_EQ(kept.Of(line * SegmentsPerLine + k, Candidate(line, k), line,
                              std::numeric_limits<std::int32_t>::max(), &reference),
                      lines_.CountCrossings(Candidate(line, k), &line, 1))
                << "round " << round << " line " << line;
        }
        MoveSome(25);
    }
}

TEST_F(KeptCrossingsTest, ACountCutAtALimitIsFinishedWhenALaterQuestionNeedsIt) {
    TKeptCrossings kept(lines_, candidates_.size());
    for (std::uint32_t line = 0; line < LineCount; ++line) {
        const std::int32_t fresh = lines_.CountCrossings(Candidate(line, 1), &line, 1);
        if (fresh < 2) continue;
        const std::size_t key = line * SegmentsPerLine + 1;
        // Above the limit: at least the limit, never more than the count.
        const std::int32_t cut = kept.Of(key, Candidate(line, 1), line, fresh / 2);
        EXPECT_GT(cut, fresh / 2);
        EXPECT_LE(cut, fresh);
        EXPECT_EQ(kept.Of(key, Candidate(line, 1), line), fresh) << "line " << line;
    }
    MoveSome(10);
    ExpectKeptAsFresh(kept);
}

TEST_F(KeptCrossingsTest, ChangeOfAMoveOfSeveralLinesIsTheChangeOfTheTotal) {
    TKeptCrossings kept(lines_, candidates_.size());
    for (int trial = 0; trial < 200; ++trial) {
        // Up to four distinct lines, some of which may end where they are.
        std::vector<std::uint32_t> moving;
        const std::size_t count = 1 + static_cast<std::size_t>(trial % 4);
        while (moving.size() < count) {
            const std::uint32_t line = AnyLine();
            if (std::find(moving.begin(), moving.end(), line) == moving.end())
                moving.push_back(line);
        }
        std::vector<TSegment> before, after;
        std::vector<std::int32_t> keptBefore, keptAfter;
        for (const std::uint32_t line : moving) {
            const std::size_t k = AnyCandidate();
            before.push_back(lines_.Get(line));
            after.push_back(Candidate(line, k));
            keptAfter.push_back(kept.Of(line * SegmentsPerLine + k, after.back(), line));
            keptBefore.push_back(lines_.CountCrossings(before.back(), &line, 1));
        }
        const std::int64_t total = lines_.TotalCrossings();
        const std::int32_t change = CrossingChange(before.data(), after.data(), keptBefore.data(),
                                                   keptAfter.data(), moving.size());
        for (std::size_t i = 0; i < moving.size(); ++i) lines_.Move(moving[i], after[i]);
        ASSERT_EQ(lines_.TotalCrossings() - total, change) << "trial " << trial;
    }
}

}  // namespace
}  // namespace tessaro::test
