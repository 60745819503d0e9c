// The greedy optimiser: its choice of pairs, what it settles, and interruption.
#include <gtest/gtest.h>

#include "plugin/model/Analyze.h"
#include "plugin/optimizers/Optimizer_Greedy.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/StandInHost.h"
#include "support/TwinRuns.h"

namespace tessaro::test {
namespace {

// Reads net names from the host board's pads, not from the model, so it shows what the board holds
// before any changes are applied.
std::vector<std::string> PadNets(StandInHost& host, const std::string& designator, int pins) {
    std::vector<std::string> nets;
    for (int i = 1; i <= pins; ++i)
        nets.push_back(host.PadNet(designator + "-" + std::to_string(i)));
    return nets;
}

// Reads each U1 sub-net's current net from the model, with an empty string when the sub-net has
// none.
std::vector<std::string> ModelNets(TSwapDataSet& data, StandInHost& host, int pins) {
    std::vector<std::string> nets;
    for (int i = 1; i <= pins; ++i) {
        TSwapNet* net = SubNetOf(data, host, "U1-" + std::to_string(i))->CurrentNet();
        nets.push_back(net ? net->Name() : "");
    }
    return nets;
}

// With every pin already on its nearest net, each step settles one sub-net without an exchange, so
// the iterations equal the four settled pins.
TEST(Greedy, KeepsNetsThatAreAlreadyNearestAndSettlesEveryPin) {
    StandInHost host(FanDesign({0, 1, 2, 3}), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    auto* greedy = data->Make<TSwapOptimizer_Greedy>(data.get());
    greedy->Run();
    EXPECT_EQ(ModelNets(*data, host, 4), (std::vector<std::string>{"N1", "N2", "N3", "N4"}));
    EXPECT_EQ(greedy->Iterations, 4);
    EXPECT_EQ(data->CountFixedSubNets(), 4);
}

// Distances from U1-1: N2 at (0,22.86) is 22.86 mm away and N1 about 25.53. U1-2 is 25.4 from N1
// and about 23.0 from N2. U1-1 with N2 is therefore the cheapest pair, and U1-2, which holds N2,
// is its partner.
TEST(Greedy, ExchangesTwoCrossingSubNetsAndSettlesTheFirstChosen) {
    // U1-1 reaches N2 in 22.86 mm, cheaper than any other choice.
    StandInHost host(DesignBuilder()
                         .SwapPin("U1", "1", 0, 0, "N1")
                         .SwapPin("U1", "2", 2.54, 0, "N2")
                         .FixedPin("J1", "1", 2.54, 25.4, "N1")
                         .FixedPin("J1", "2", 0, 22.86, "N2")
                         .Build(),
                     AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    TSwapSubNet* first = SubNetOf(*data, host, "U1-1");
    TSwapSubNet* second = SubNetOf(*data, host, "U1-2");
    auto* greedy = data->Make<TSwapOptimizer_Greedy>(data.get());

    // One step by hand.
    data->PrepareGroup(first->PinGroup());
    TSwapSubNet* a = nullptr;
    TSwapSubNet* b = nullptr;
    ASSERT_TRUE(greedy->FindClosestPair(first->PinGroup(), a, b));
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);

    // The search by hand settled nothing, since Run still counts two iterations from the same
    // start.
    greedy->Run();
    EXPECT_EQ(ModelNets(*data, host, 2), (std::vector<std::string>{"N2", "N1"}));
    EXPECT_EQ(greedy->Iterations, 2);
    EXPECT_TRUE(first->Fixed);
    EXPECT_TRUE(second->Fixed);
    // The model changed; the board waits for ApplyChanges.
    EXPECT_EQ(PadNets(host, "U1", 2), (std::vector<std::string>{"N1", "N2"}));
}

TEST(Greedy, NeverTakesANetThatCannotBeReachedOutsideTheGroup) {
    // N3 has no copper but U1-3's own pad: its sub-net has no net point and is never a
    // partner, so it keeps N3 and stays unsettled.
    StandInHost host(DesignBuilder()
                         .SwapPin("U1", "1", 0, 0, "N1")
                         .SwapPin("U1", "2", 2.54, 0, "N2")
                         .SwapPin("U1", "3", 5.08, 0, "N3")
                         .FixedPin("J1", "1", 2.54, 25.4, "N1")
                         .FixedPin("J1", "2", 0, 25.4, "N2")
                         .Build(),
                     AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    auto* greedy = data->Make<TSwapOptimizer_Greedy>(data.get());
    greedy->Run();
    // Only two iterations run: one per sub-net that found a partner. U1-3 is never chosen.
    TSwapSubNet* loner = SubNetOf(*data, host, "U1-3");
    EXPECT_EQ(loner->CurrentNet()->Name(), "N3");
    EXPECT_FALSE(loner->Fixed);
    EXPECT_EQ(greedy->Iterations, 2);
    EXPECT_EQ(ModelNets(*data, host, 2), (std::vector<std::string>{"N2", "N1"}));
}

TEST(Greedy, ASingleUnsettledSubNetTakesOneStep) {
    StandInHost host(FanDesign({2, 0, 1}), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    TSwapSubNet* last = SubNetOf(*data, host, "U1-3");
    // Every sub-net except U1-3 is marked settled beforehand, so one step is left.
    for (TSwapSubNet* s : data->SwapSubNets) s->Fixed = s != last;
    auto* greedy = data->Make<TSwapOptimizer_Greedy>(data.get());
    greedy->Run();
    EXPECT_EQ(greedy->Iterations, 1);
    EXPECT_TRUE(last->Fixed);
    EXPECT_EQ(last->CurrentNet()->Name(), "N3");
}

TEST(Greedy, AnAbortInAGroupLeavesItsExchangesAndSkipsTheRest) {
    // Two groups of 60; Escape waits in the queue for the next look of the abort check.
    StandInHost host(ShuffledFan(120, 9, 2), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    ASSERT_EQ(data->PinSwapGroups.size(), 2u);
    TSwapGroup* second = data->PinSwapGroups[1];
    std::vector<std::int32_t> secondBefore;
    for (TSwapSubNet* s : second->SubNets) secondBefore.push_back(s->NetIndex);

    host.person.ExpectDialog("Confirm", platform::Button::Yes,
                             "Abort Pin/Net Optimization Yes/No?");
    // Escape is posted to window 0, so it waits in the thread's queue until the abort check drains
    // it.
    platform::PostMessage(0, platform::WM_KEYDOWN, platform::VK_ESCAPE);
    // Calls left until the check looks at the queue, one per step: a count of 120 leaves 50 - 20 =
    // 30. At most 50 steps is fewer than the 60 pins of the first group, so the abort always lands
    // there.
    const int stepsToCheck = 50 - AbortCheckCount() % 50;
    auto* greedy = data->Make<TSwapOptimizer_Greedy>(data.get());
    const double before = data->TotalCost();
    greedy->Run();

    EXPECT_TRUE(AbortRequested);
    EXPECT_EQ(host.person.Remaining(), 0u);
    // Each step before the abort settled one sub-net, so the iterations and the settled count both
    // equal the steps that ran.
    EXPECT_EQ(greedy->Iterations, stepsToCheck);
    EXPECT_EQ(data->CountFixedSubNets(), stepsToCheck);
    std::vector<std::int32_t> secondAfter;
    for (TSwapSubNet* s : second->SubNets) secondAfter.push_back(s->NetIndex);
    EXPECT_EQ(secondAfter, secondBefore);
    // Finish still ran.
    EXPECT_EQ(greedy->EndCost, data->TotalCost());
    EXPECT_EQ(greedy->StartCost, before);
    // Elapsed time is stamped as at least one second, even for a run this short.
    EXPECT_GE(greedy->ElapsedSeconds, 1);
}

}  // namespace
}  // namespace tessaro::test
