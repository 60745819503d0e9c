/*
 * Helpers for tests on a TSwapDataSet built on a StandInHost: finding the sub-net or pin of a pad
 * by linear search, recomputing crossing lists and totals from scratch, and reporting the links a
 * build sets up as gtest failures.
 */
#include "support/DataSetChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace tessaro::test {

TSwapSubNet* SubNetOf(TSwapDataSet& data, StandInHost& host, const std::string& ref) {
    TSwapPin* pin = data.FindPinByPad(host.Board().FindPadByRef(ref));
    // Throws both when the pad has no pin and when its pin has no sub-net.
    if (!pin || !pin->SubNet) throw std::logic_error("no swappable sub-net at " + ref);
    return pin->SubNet;
}

TSwapSubNet* SubNetOfPad(const TSwapDataSet& dataSet, host::IPCB_Pad* pad) {
    // Searches every sub-net, swappable and fixed, and returns the first whose primitives include
    // the pad.
    for (TSwapSubNet* subNet : dataSet.SubNets)
        if (std::find(subNet->Prims.begin(), subNet->Prims.end(), pad) != subNet->Prims.end())
            return subNet;
    return nullptr;
}

TSwapPin* PinOfPad(const TSwapDataSet& dataSet, host::IPCB_Pad* pad) {
    for (TSwapComponent* component : dataSet.Components)
        for (TSwapPin* pin : component->Pins)
            if (pin->Pad == pad) return pin;
    return nullptr;
}

void Recount(TSwapDataSet& data) {
    // Every crossing list is rebuilt before CountCrossings runs, so the total is counted only
    // after the last list is rebuilt.
    for (TSwapSubNet* s : data.SwapSubNets) data.BuildCrossings(s);
    data.XOvers = data.CountCrossings();
    data.ConnectionCost = FreshLength(data);
}

double FreshLength(const TSwapDataSet& data) {
    double length = 0;
    // Fixed sub-nets add nothing, and an empty set gives 0.
    for (const TSwapSubNet* s : data.SwapSubNets) length += data.ConnectionLength(s);
    return length;
}

void ExpectBuildInvariants(const TSwapDataSet& dataSet) {
    for (TSwapSubNet* subNet : dataSet.SwapSubNets) {
        // ASSERT in a void helper returns from the whole function, so one swappable sub-net
        // without a pin skips every later check.
        ASSERT_NE(subNet->Pin, nullptr);
        EXPECT_EQ(subNet->Pin->SubNet, subNet);
        for (TSwapGroup* group : {subNet->Pin->PinGroup, subNet->Pin->PartGroup}) {
            if (group == nullptr) continue;
            EXPECT_NE(std::find(group->SubNets.begin(), group->SubNets.end(), subNet),
                      group->SubNets.end())
                << subNet->Describe();
        }
    }
    for (TSwapSubNet* subNet : dataSet.FixedSubNets) EXPECT_EQ(subNet->Pin, nullptr);
    EXPECT_EQ(dataSet.SwapSubNets.size() + dataSet.FixedSubNets.size(), dataSet.SubNets.size());

    for (TSwapGroup* group : dataSet.PinSwapGroups) {
        const std::size_t n = group->SubNets.size();
        EXPECT_EQ(group->Nets.size(), n) << group->Describe();
        // n distinct indices whose smallest is 0 and largest n-1 can only be 0 to n-1: for n = 3,
        // {0,1,2} passes and {0,2,3} fails on the largest.
        std::set<std::int32_t> slots;
        for (TSwapSubNet* subNet : group->SubNets) slots.insert(subNet->NetIndex);
        EXPECT_EQ(slots.size(), n);
        if (!slots.empty()) {
            EXPECT_EQ(*slots.begin(), 0);
            EXPECT_EQ(*slots.rbegin(), static_cast<std::int32_t>(n) - 1);
        }
    }
    for (TSwapSubNet* subNet : dataSet.SubNets)
        for (THotSpot* spot : subNet->HotSpots.InOrder()) EXPECT_EQ(spot->SubNet, subNet);
}

}  // namespace tessaro::test
