// The greedy optimiser.
#include "plugin/optimizers/Optimizer_Greedy.h"

#include "plugin/frame/base/Brackets.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/model/Analyze.h"
#include "plugin/model/CostScan.h"
#include "plugin/optimizers/ClosestPairs.h"

namespace tessaro {

namespace {

// A sub-net as the greedy log names it: pad name and current net, "NULL" where missing.
std::string Identification(const TSwapSubNet* s) {
    // The pad name is used only when both the pin and its pad exist.
    const std::string pad = s->Pin && s->Pin->Pad ? N(s->Pin->Pad->Name()) : "NULL";
    const TSwapNet* net = s->CurrentNet();
    return pad + "(" + (net ? net->Name() : "NULL") + ")";
}

}  // namespace

bool TSwapOptimizer_Greedy::Execute() {
    TSwapDataSet& d = Data();
    TCrossingScan scan(d);
    // The bar is sized by the number of sub-nets, and OptimizeGroup steps it once for each pair it
    // settles.
    ProgressDisplay progress("Local Pin/Net Optimizer...", static_cast<int>(d.SwapSubNets.size()));
    for (TSwapGroup* group : d.PinSwapGroups) {
        // Abort is checked before each group and again inside OptimizeGroup's loop.
        if (AbortRequested) break;
        d.Log("Run On SwapGroup:" + group->Describe());
        OptimizeGroup(group);
        d.Log("");
        d.RedrawBoard();
    }
    progress.Close();
    return true;
}

void TSwapOptimizer_Greedy::OptimizeGroup(TSwapGroup* group) {
    TSwapDataSet& d = Data();
    // The group is prepared before TClosestPairs is built over its sub-nets.
    d.PrepareGroup(group);
    TSwapSubNet* a = nullptr;
    TSwapSubNet* b = nullptr;
    TClosestPairs pairs(group->SubNets);
    while (pairs.Find(a, b) && !AbortRequested) {
        ++Iterations;
        a->Fixed = true;
        // When a is its own best partner, it is fixed on its current net without any exchange.
        if (a == b) {
            d.Log("No Change:" + a->Describe() + " * " + b->Describe());
        } else {
            d.TryExchange(a, b);
            // The exchange is tried and then committed, in that order.
            d.CommitExchange(a, b);
            d.Log("Swapped:" + Identification(a) + " * " + Identification(b));
        }
        // TClosestPairs is told about both sub-nets after each step, including the no-change case
        // where they are the same.
        pairs.Changed(a, b);
        CheckAbort();
        StepProgress();
    }
}

bool TSwapOptimizer_Greedy::FindClosestPair(TSwapGroup* group, TSwapSubNet*& a,
                                            TSwapSubNet*& b) const {
    a = nullptr;
    b = nullptr;
    bool found = false;
    double best = MinimumSearchStart;
    for (TSwapSubNet* x : group->SubNets) {
        for (TSwapSubNet* y : group->SubNets) {
            double c = 0;
            // Every ordered pair is tried, x == y included. Because the test is a strict
            // less-than, the first pair in SubNets order wins a tie, and a pair costing
            // MinimumSearchStart or more is never chosen.
            if (GreedyPairCost(x, y, c) && c < best) {
                best = c;
                a = x;
                b = y;
                found = true;
            }
        }
    }
    return found;
}

}  // namespace tessaro
