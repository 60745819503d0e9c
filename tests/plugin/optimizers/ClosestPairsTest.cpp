// The greedy optimiser's kept cheapest pairs choose, step after step, exactly the pair the
// search of all pairs chooses, ties and unreachable nets included.
#include <gtest/gtest.h>

#include <random>

#include "plugin/optimizers/ClosestPairs.h"
#include "plugin/optimizers/Optimizer_Greedy.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

struct GroupCase {
    const char* name;
    int subNets;
    std::int32_t spread;  // coordinates in 0 .. spread: small spreads give many equal costs
    unsigned seed;
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

class ClosestPairs : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ClosestPairs, ChoosesThePairOfTheFullSearchAtEveryStep) {
    const GroupCase c = GetParam();
    TSwapDataSet data("", smPinSwap);
    std::mt19937 random(c.seed);
    const host::Layer layers[] = {1, 1, 1, 32};
    auto point = [&]() -> THotSpot* {
        const auto x = static_cast<std::int32_t>(random() % (c.spread + 1));
        const auto y = static_cast<std::int32_t>(random() % (c.spread + 1));
        return data.MakeHotSpot(x, y, layers[random() % 4], nullptr);
    };
    TSwapGroup* group = data.Make<TSwapGroup>(&data, "G", nullptr);
    const auto slots = static_cast<std::size_t>(c.subNets);
    for (int i = 0; i < c.subNets; ++i) {
        TSwapSubNet* s = data.Make<TSwapSubNet>(&data, nullptr, static_cast<std::int16_t>(i + 1));
        // Some sub-nets cannot be connected, some nets not reached, some settled already.
        s->BestHotSpot = i % 13 == 5 ? nullptr : point();
        for (std::size_t k = 0; k < slots; ++k)
            s->NetHotSpots.push_back(random() % 11 == 0 ? nullptr : point());
        s->NetIndex = i % 17 == 3 ? -1 : i;
        s->Fixed = i % 19 == 7;
        group->SubNets.push_back(s);
    }
    auto* greedy = data.Make<TSwapOptimizer_Greedy>(&data);
    TClosestPairs pairs(group->SubNets);
    int steps = 0, exchanges = 0;
    for (;;) {
        TSwapSubNet *a = nullptr, *b = nullptr, *fullA = nullptr, *fullB = nullptr;
        const bool found = pairs.Find(a, b);
        ASSERT_EQ(found, greedy->FindClosestPair(group, fullA, fullB)) << "step " << steps;
        if (!found) break;
        ASSERT_EQ(a, fullA) << "step " << steps;
        ASSERT_EQ(b, fullB) << "step " << steps;
        // The greedy step: a settles and takes b's net.
        a->Fixed = true;
        if (a != b) {
            std::swap(a->NetIndex, b->NetIndex);
            ++exchanges;
        }
        pairs.Changed(a, b);
        ++steps;
    }
    // The walk settled most of the group, through real exchanges.
    EXPECT_GT(steps, c.subNets / 2);
    EXPECT_GT(exchanges, c.subNets / 4);
}

INSTANTIATE_TEST_SUITE_P(Groups, ClosestPairs,
                         ::testing::Values(GroupCase{"many_ties", 60, 3, 1},
                                           GroupCase{"some_ties", 80, 40, 2},
                                           GroupCase{"board_scale", 120, 1000000, 3}),
                         ByPrinted());

}  // namespace
}  // namespace tessaro::test
