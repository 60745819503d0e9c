// The exchange bookkeeping: after every committed exchange the totals and crossing lists
// equal a fresh count; a rolled-back try leaves everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "generator/BoardGenerator.h"
#include "plugin/model/CostScan.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"
#include "support/TwinRuns.h"

namespace tessaro::test {
namespace {

// Holds the totals, plus each sub-net's net index and crossing list in SwapSubNets order. The
// crossing lists are compared as ordered vectors, so a rollback has to restore their order as well
// as their members.
struct Snapshot {
    std::int32_t xOvers;
    double cost;
    std::vector<std::int32_t> netIndex;
    std::vector<std::vector<TSwapSubNet*>> crossings;
};

// Walks SwapSubNets in order, so two snapshots line up entry by entry only while that list keeps
// the same sub-nets in the same order.
Snapshot Take(const TSwapDataSet& d) {
    Snapshot s{d.XOvers, d.ConnectionCost, {}, {}};
    for (const TSwapSubNet* sub : d.SwapSubNets) {
        s.netIndex.push_back(sub->NetIndex);
        s.crossings.push_back(sub->Crossings);
    }
    return s;
}

// Every crossing list holds exactly the lines crossing it now (order aside).
void ExpectFreshCrossingLists(const TSwapDataSet& d) {
    // For each sub-net the expected list comes from testing it against every other sub-net with
    // Crosses, skipping itself. Sorting both lists by pointer makes only membership matter, and a
    // duplicate in the kept list still fails through the size difference.
    for (const TSwapSubNet* s : d.SwapSubNets) {
        std::vector<const TSwapSubNet*> fresh;
        for (const TSwapSubNet* o : d.SwapSubNets)
            if (o != s && d.Crosses(s, o)) fresh.push_back(o);
        std::vector<const TSwapSubNet*> kept(s->Crossings.begin(), s->Crossings.end());
        std::sort(fresh.begin(), fresh.end());
        std::sort(kept.begin(), kept.end());
        ASSERT_EQ(kept, fresh);
    }
}

// Boxed builds a TCrossingScan over the data set before any exchange and keeps it alive for the
// whole sequence; Plain runs the same sequence with no scan object.
enum class Scan { Plain, Boxed };

struct SequenceCase {
    const char* name;
    Scan scan;
    bool generated;
    friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

class ExchangeSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ExchangeSequence, KeepsTotalsEqualToAFreshCount) {
    const SequenceCase& param = GetParam();
    hostapp::design::DesignData design;
    // The generator's seed and the shuffled fan's arguments fix each board, so every run replays
    // the same exchanges.
    if (param.generated) {
        generator::GeneratorOptions options;
        options.seed = 5;
        options.banks = 2;
        options.pinsPerBank = 24;
        design = generator::GenerateDesign(options);
    } else {
        design = ShuffledFan(40, 11, 2);
    }
    StandInHost host(std::move(design), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    // The loop below exercises the first two groups, so both must exist.
    ASSERT_GE(data->PinSwapGroups.size(), 2u);

    std::optional<TCrossingScan> scan;
    if (param.scan == Scan::Boxed) scan.emplace(*data);

    // The fixed seed makes the choice of pairs, and of commit or rollback, the same on every run.
    std::mt19937 random(3);
    int commits = 0, changedCrossings = 0;
    for (TSwapGroup* group : {data->PinSwapGroups[0], data->PinSwapGroups[1]}) {
        // PrepareGroup gives the group's sub-nets new ends; start from a consistent count.
        data->PrepareGroup(group);
        Recount(*data);
        const auto n = static_cast<int>(group->SubNets.size());
        // With n = 4, a == b happens on about one draw in four. Those steps are skipped, not
        // retried, and still count toward the 150.
        ASSERT_GE(n, 4);
        for (int step = 0; step < 150; ++step) {
            TSwapSubNet* a = group->SubNets[static_cast<std::size_t>(random() % n)];
            TSwapSubNet* b = group->SubNets[static_cast<std::size_t>(random() % n)];
            if (a == b) continue;
            const Snapshot before = Take(*data);
            data->TryExchange(a, b);
            // The totals of a try are those of the board with the exchange made.
            ASSERT_EQ(data->XOvers, data->CountCrossings());
            // The comparison is exact, so the incrementally kept cost must equal the fresh length
            // bit for bit, not just approximately.
            ASSERT_EQ(data->ConnectionCost, FreshLength(*data));
            // An odd draw commits and an even draw rolls back, about half each. Two groups of 150
            // steps, less the skipped ones, still leave well over 50 commits.
            if (random() % 2) {
                data->CommitExchange(a, b);
                ++commits;
                // Counts only commits that moved the crossing total, which shows the crossing
                // lists were really rewritten.
                if (data->XOvers != before.xOvers) ++changedCrossings;
                ASSERT_EQ(data->XOvers, data->CountCrossings());
                ASSERT_EQ(data->ConnectionCost, FreshLength(*data));
                ExpectFreshCrossingLists(*data);
                // After a commit, each exchanged sub-net's line must run from its BestHotSpot to
                // its current net hot spot.
                for (TSwapSubNet* s : {a, b}) {
                    EXPECT_EQ(s->Line->End1, s->BestHotSpot);
                    EXPECT_EQ(s->Line->End2, s->CurrentNetHotSpot());
                }
            } else {
                data->RollbackExchange(a, b);
                const Snapshot after = Take(*data);
                ASSERT_EQ(after.xOvers, before.xOvers);
                ASSERT_EQ(after.cost, before.cost);
                ASSERT_EQ(after.netIndex, before.netIndex);
                ASSERT_EQ(after.crossings, before.crossings);
            }
        }
    }
    // The sequence did exercise the crossing bookkeeping.
    EXPECT_GT(commits, 50);
    EXPECT_GT(changedCrossings, 5);
}

INSTANTIATE_TEST_SUITE_P(Boards, ExchangeSequence,
                         ::testing::Values(SequenceCase{"fan_plain", Scan::Plain, false},
                                           SequenceCase{"fan_boxed", Scan::Boxed, false},
                                           SequenceCase{"generated_boxed", Scan::Boxed, true}),
                         ByPrinted());

// TotalCost weighs each crossing at 50000 and adds the connection cost: 100000 x 50000 + 0.5 =
// 5000000000.5, and 3 x 50000 + 1234 = 151234.
TEST(Exchange, TotalCostOfManyCrossingsDoesNotWrap) {
    // The totals are set by hand, so no board, PrepareGroup or recount takes part.
    TSwapDataSet data("", smPinSwap);
    data.XOvers = 100000;  // 100000 x 50000 is beyond 32 bits
    data.ConnectionCost = 0.5;
    EXPECT_EQ(data.TotalCost(), 5000000000.5);
    data.XOvers = 3;
    data.ConnectionCost = 1234.0;
    EXPECT_EQ(data.TotalCost(), 151234.0);
}

}  // namespace
}  // namespace tessaro::test
