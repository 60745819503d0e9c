// Counts kept against the group's committed lines and brought up to date by replaying the
// logged changes equal a fresh count, whether commits come at every step or seldom; and the
// tried exchanges built on them count exactly the crossings the full test finds.
#include <gtest/gtest.h>

#include <random>

#include "plugin/model/CommittedLines.h"
#include "plugin/model/CostScan.h"
#include "plugin/model/Optimizer_Data.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using cost_detail::LinesMeet;
using cost_detail::LineValues;
using cost_detail::ValuesOf;

struct LinesCase {
    const char* name;
    std::int32_t spread;  // coordinates in 0 .. spread (times scale)
    std::int32_t scale;
    int commitOneIn;  // a step commits one time in this many
    friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

constexpr std::size_t Slots = 5;

// Random lines, crowded with shared ends, zero lengths, missing ends and layer changes on
// small spreads; every third one a member of the group.
struct RandomLines {
    RandomLines(const LinesCase& c, unsigned seed) : random(seed) {
        const host::Layer layers[] = {1, 1, 32, 74};
        auto point = [&]() -> THotSpot* {
            const auto x = static_cast<std::int32_t>(random() % (c.spread + 1)) * c.scale;
            const auto y = static_cast<std::int32_t>(random() % (c.spread + 1)) * c.scale;
            return data.MakeHotSpot(x, y, layers[random() % 4], nullptr);
        };
        group = data.Make<TSwapGroup>(&data, "G", nullptr);
        group->Nets.assign(Slots, nullptr);
        for (int i = 0; i < 240; ++i) {
            TSwapSubNet* s =
                data.Make<TSwapSubNet>(&data, nullptr, static_cast<std::int16_t>(i + 1));
            s->BestHotSpot = i % 37 == 0 ? nullptr : point();
            for (std::size_t k = 0; k < Slots; ++k)
                s->NetHotSpots.push_back(i % 23 == 0 && k == 2 ? nullptr : point());
            s->NetIndex = i % 29 == 0 ? -1 : static_cast<std::int32_t>(random() % Slots);
            s->Line = data.Make<TConnectionLine>(&data);
            data.SwapSubNets.push_back(s);
            if (i % 3 == 0) group->SubNets.push_back(s);
        }
    }
    TSwapSubNet* Member() { return group->SubNets[random() % group->SubNets.size()]; }
    std::size_t FreshCount(const TSwapSubNet* s) const {
        std::size_t count = 0;
        for (const TSwapSubNet* o : data.SwapSubNets)
            if (o != s && data.Crosses(s, o)) ++count;
        return count;
    }

    std::mt19937 random;
    TSwapDataSet data{"", smPinSwap};
    TSwapGroup* group = nullptr;
};

class CommittedLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(CommittedLines, ReplayedCountsEqualAFreshCount) {
    const LinesCase c = GetParam();
    RandomLines lines(c, 5);
    std::vector<TSwapSubNet*>& members = lines.group->SubNets;
    std::vector<const TSwapSubNet*> subNets(members.begin(), members.end());
    std::vector<LineValues> values;
    for (const TSwapSubNet* s : members) values.push_back(ValuesOf(s));
    cost_detail::TCommittedLines committed;
    committed.Reset(subNets, values);
    auto freshCount = [&](const TSwapSubNet* s, const LineValues& a) {
        std::size_t count = 0;
        for (std::size_t k = 0; k < members.size(); ++k)
            count += LinesMeet(s, a, members[k], committed.Committed(k)) ? 1 : 0;
        return count;
    };
    // Probes: lines of members on other slots, counted once and then only replayed.
    struct Probe {
        TSwapSubNet* subNet;
        LineValues line;
        std::size_t count;
        std::uint64_t at;
    };
    std::vector<Probe> probes;
    for (int i = 0; i < 12; ++i) {
        TSwapSubNet* s = lines.Member();
        const std::int32_t kept = s->NetIndex;
        s->NetIndex = static_cast<std::int32_t>(lines.random() % Slots);
        const LineValues line = ValuesOf(s);
        s->NetIndex = kept;
        probes.push_back(Probe{s, line, freshCount(s, line), committed.End()});
    }
    int replays = 0, recounts = 0;
    for (int step = 0; step < 600; ++step) {
        const std::size_t k = lines.random() % members.size();
        TSwapSubNet* s = members[k];
        s->NetIndex = static_cast<std::int32_t>(lines.random() % Slots);
        committed.Refresh(k, ValuesOf(s));
        if (static_cast<int>(lines.random() % c.commitOneIn) == 0) committed.Commit(k);
        // A tried line is not yet committed: only this one line may stand apart.
        ASSERT_TRUE(committed.OthersCommitted(k, k));
        Probe& p = probes[lines.random() % probes.size()];
        if (committed.Replay(p.subNet, p.line, p.at, p.count)) {
            ++replays;
        } else {
            p.count = freshCount(p.subNet, p.line);
            ++recounts;
        }
        p.at = committed.End();
        ASSERT_EQ(p.count, freshCount(p.subNet, p.line)) << "step " << step;
        // Put the line back where it was committed, as a rolled-back try does.
        if (!SameLine(committed.Current(k), committed.Committed(k))) {
            committed.Refresh(k, committed.Committed(k));
        }
    }
    EXPECT_GT(replays, 100);
    if (c.commitOneIn == 1) {
        EXPECT_GT(recounts, 0);  // a log too long to replay is counted afresh
    }
}

TEST_P(CommittedLines, TriedExchangesCountWhatTheFullTestFinds) {
    const LinesCase c = GetParam();
    RandomLines lines(c, 9);
    TSwapDataSet& data = lines.data;
    TCrossingScan scan(data);
    data.InitialiseCost();
    data.PrepareGroup(lines.group);
    int commits = 0;
    for (int step = 0; step < 500; ++step) {
        TSwapSubNet* a = lines.Member();
        TSwapSubNet* b = lines.Member();
        if (step % 97 == 96) {  // now and then two lines outside the group move
            a = data.SwapSubNets[1 + 3 * (lines.random() % 79)];
            b = data.SwapSubNets[2 + 3 * (lines.random() % 79)];
        }
        if (a == b) continue;
        data.TryExchange(a, b);
        ASSERT_EQ(a->TrialCrossingCount, lines.FreshCount(a)) << "step " << step;
        ASSERT_EQ(b->TrialCrossingCount, lines.FreshCount(b)) << "step " << step;
        if (static_cast<int>(lines.random() % c.commitOneIn) == 0) {
            data.CommitExchange(a, b);
            ++commits;
        } else {
            data.RollbackExchange(a, b);
        }
    }
    EXPECT_EQ(data.XOvers, data.CountCrossings());
    EXPECT_GT(commits, 5);

    // A member moved behind the exchanges' back: the tries still count right.
    TSwapSubNet* moved = lines.group->SubNets[4];
    moved->NetIndex = (moved->NetIndex + 1) % static_cast<std::int32_t>(Slots);
    cost_detail::RefreshLine(data, moved);
    for (int step = 0; step < 40; ++step) {
        TSwapSubNet* a = lines.Member();
        TSwapSubNet* b = lines.Member();
        if (a == b || a == moved || b == moved) continue;
        data.TryExchange(a, b);
        ASSERT_EQ(a->TrialCrossingCount, lines.FreshCount(a)) << "step " << step;
        ASSERT_EQ(b->TrialCrossingCount, lines.FreshCount(b)) << "step " << step;
        data.RollbackExchange(a, b);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CommittedLines,
                         ::testing::Values(LinesCase{"crowded_commit_always", 6, 1, 1},
                                           LinesCase{"crowded_commit_seldom", 6, 1, 40},
                                           LinesCase{"board_scale_commit_often", 1000, 10000, 3},
                                           LinesCase{"beyond_exact_products_seldom", 1000, 2000000,
                                                     25}),
                         ByPrinted());

}  // namespace
}  // namespace tessaro::test
