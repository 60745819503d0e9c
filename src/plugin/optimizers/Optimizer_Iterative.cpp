// The iterative optimiser.
#include "plugin/optimizers/Optimizer_Iterative.h"

#include <algorithm>
#include <cmath>

#include "platform/Platform.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/model/Analyze.h"
#include "plugin/model/CostScan.h"
#include "plugin/model/Geometry.h"

namespace tessaro {

namespace {

// Each group starts here and cools by 0.95 per pass, and SearchGroup stops once the temperature is
// below 1.0. After 134 passes it is about 1.035, after 135 about 0.983, so a group gets at most
// 135 passes. The temperature plays no part in accepting a move.
constexpr double StartTemperature = 1000.0;
constexpr long double CoolingFactor = 0.95L;
// Bound on random tries, both for a drawable member and for a free neighbour. If every try misses,
// the draw reports failure even when a free member exists.
constexpr int MaxDraws = 9999;
// A sub-net whose EuclideanLength is below this, in the units that function returns, counts as
// next to its net.
constexpr double FixedDistance = 300000.0;
// Status text is refreshed on every 100th iteration of a pass.
constexpr int StatusEvery = 100;

// A sub-net already next to a point of its net (on a layer it can reach) is left alone.
bool AlreadyConnected(const TSwapDataSet& d, const TSwapSubNet* s) {
    const THotSpot* best = s->BestHotSpot;
    const THotSpot* end = s->CurrentNetHotSpot();
    if (!best || !end) return false;
    // The negated form also returns false when the length is NaN.
    if (!(d.EuclideanLength(s) < FixedDistance)) return false;
    return best->Layer == end->Layer || best->Layer == host::eMultiLayer ||
           end->Layer == host::eMultiLayer;
}

}  // namespace

double CoolTemperature(double temperature) {
    return static_cast<double>(static_cast<long double>(temperature) * CoolingFactor);
}

// Groups with fewer than four sub-nets are not searched. An abort is checked only between groups
// and inside passes. Execute returns true even after a reported error.
bool TSwapOptimizer_Iterative::Execute() {
    TSwapDataSet& d = Data();
    try {
        TCrossingScan scan(d);
        for (TSwapGroup* group : d.PinSwapGroups) {
            if (AbortRequested) break;
            Group = group;
            if (group->SubNets.size() < 4) continue;
            d.Log("Run Iterative On PinSwapGroup:" + group->Describe());
            SetupGroup();
            SearchGroup();
            d.Log("");
        }
    } catch (const platform::CommandEnding&) {
        throw;  // the command or the process is ending, not the search failing
    } catch (...) {
        // Any other failure ends the loop over all remaining groups, not just the current one.
        ShowError("Iterative Optimizer Exception", "Error");
    }
    return true;
}

// The limits grow with group size. For 20 sub-nets, PassLimit is 1000, PassMinimum is 200 and
// ChangeLimit is 200. Fixed is recomputed for every sub-net of the data set, not only for the
// group.
void TSwapOptimizer_Iterative::SetupGroup() {
    TSwapDataSet& d = Data();
    const auto n = static_cast<std::int32_t>(Group->SubNets.size());
    random_.Seed(platform::RandomSeed());
    Temperature = StartTemperature;
    Moves = 0;
    Iterations = 0;
    Stalled = 0;
    Passes = 0;
    PassLimit = 50 * n;
    PassMinimum = 10 * n;
    ChangeLimit = 10 * n;
    for (TSwapSubNet* s : d.SwapSubNets) {
        s->Fixed = false;
        s->Fixed = AlreadyConnected(d, s);
    }
    // Clearing it makes the next PickRandomPair rebuild the draw tables from the new flags.
    drawGroup_ = nullptr;  // the flags read before are stale now
}

// PrepareDraws must follow SetupGroup, which sets Fixed. The loop ends on a failed draw, a
// temperature below 1.0, a fourth pass in a row without a kept move (Stalled reaches 4), or an
// abort.
void TSwapOptimizer_Iterative::SearchGroup() {
    TSwapDataSet& d = Data();
    d.ResetGroupNets(Group);
    d.PrepareGroup(Group);
    PrepareDraws(Group);
    StampElapsed();
    bool more = true;
    do {
        more = RunPass();
    } while (more && Temperature >= 1.0 && Stalled <= 3 && !AbortRequested);
}

// The search is greedy: an exchange is kept only when the total cost strictly falls, so an equal
// cost counts as a rejection. Range is the whole group size, so in practice only each member's
// neighbour count limits the partner.
bool TSwapOptimizer_Iterative::RunPass() {
    TSwapDataSet& d = Data();
    ++Passes;
    PassIterations = 0;
    CrossRejections = 0;
    ChangesForBetter = 0;
    Range = static_cast<double>(Group->SubNets.size());
    bool drawable = true;
    do {
        TSwapSubNet* a = nullptr;
        TSwapSubNet* b = nullptr;
        // A group where no pair can be drawn (everything Fixed, or a single sub-net left
        // free) has nothing to search: it ends here and the next group follows.
        if (!PickRandomPair(Group, Range, a, b)) {
            // The pass still redraws, logs and cools before SearchGroup sees the false.
            drawable = false;
            break;
        }
        ++PassIterations;
        ++Iterations;
        ++Trials;
        const double before = d.TotalCost();
        d.TryExchange(a, b);
        const double after = d.TotalCost();
        if (after < before) {
            d.CommitExchange(a, b);
            ++ChangesForBetter;
            ++Moves;
        } else {
            d.RollbackExchange(a, b);
            // The cost after a rollback must equal the earlier one exactly, compared as doubles.
            if (d.TotalCost() != before)
                ShowInformation("Internal Error: Failed to rollback cleanly", "Information");
            ++CrossRejections;
        }
        ShowStatus();
        CheckAbort();
    } while (!PassFinished() && !AbortRequested);

    d.RedrawBoard();
    // Any kept move resets the stall count, so only consecutive empty passes add up.
    if (ChangesForBetter == 0)
        ++Stalled;
    else
        Stalled = 0;
    StampElapsed();
    d.LogFmt(
        "Time=%s; Temperature=%.3n; Cost=%.3n; ChangesForWorse=%d; ChangesForBetter=%d; "
        "XOvers=%d; CrossRejections=%d; Range=%.0n; Stalled=%d; Interations:=%d; Iter/Sec=%d",
        ElapsedText, Temperature, d.TotalCost(), 0, ChangesForBetter, d.XOvers, CrossRejections,
        Range, Stalled, PassIterations, Iterations / ElapsedSeconds);
    // The temperature is cooled after the log line, so the log shows the temperature the pass ran
    // at.
    Temperature = CoolTemperature(Temperature);
    return drawable;
}

// A pass runs more than PassMinimum iterations, then stops after more than PassLimit iterations or
// more than ChangeLimit kept moves. For 20 sub-nets it ends at the 201st improvement or after 1001
// iterations, whichever comes first.
bool TSwapOptimizer_Iterative::PassFinished() const {
    return PassIterations > PassMinimum &&
           (PassIterations > PassLimit || ChangesForBetter > ChangeLimit);
}

// The flags are laid out flat: member i's neighbour flags lie in freeNeighbour_ from
// neighbourStart_[i] to neighbourStart_[i+1]. For members with 3, 0 (not drawable) and 2
// neighbours, neighbourStart_ is {0,3,3,5}. A neighbour that is the member itself is never free.
void TSwapOptimizer_Iterative::PrepareDraws(TSwapGroup* group) {
    drawGroup_ = group;
    const std::size_t n = group->SubNets.size();
    drawable_.assign(n, 0);
    neighbourStart_.assign(n + 1, 0);
    freeNeighbour_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const TSwapSubNet* x = group->SubNets[i];
        neighbourStart_[i] = freeNeighbour_.size();
        drawable_[i] = x->Pin && !x->Fixed ? 1 : 0;
        if (!drawable_[i]) continue;  // never drawn first, so its neighbours are never read
        for (const TSwapSubNet* y : x->Neighbours)
            freeNeighbour_.push_back(y != x && !y->Fixed ? 1 : 0);
    }
    neighbourStart_[n] = freeNeighbour_.size();
}

// The first member is drawn uniformly from the group, up to MaxDraws tries; xi keeps the value
// drawable_.size() when every try missed. The partner is drawn only among the first k entries of
// Neighbours, where k is the smaller of the neighbour count and Range rounded to the nearest
// integer.
bool TSwapOptimizer_Iterative::PickRandomPair(TSwapGroup* group, double range, TSwapSubNet*& a,
                                              TSwapSubNet*& b) {
    a = nullptr;
    b = nullptr;
    if (drawGroup_ != group) PrepareDraws(group);
    const auto count = static_cast<std::int32_t>(group->SubNets.size());
    std::size_t xi = drawable_.size();
    for (int draw = 0; draw < MaxDraws; ++draw) {
        const auto i = static_cast<std::size_t>(random_.Below(count));
        if (drawable_[i]) {
            xi = i;
            break;
        }
    }
    if (xi == drawable_.size()) return false;
    TSwapSubNet* x = group->SubNets[xi];
    const auto k = std::min(static_cast<std::int32_t>(x->Neighbours.size()),
                            static_cast<std::int32_t>(std::nearbyint(range)));
    if (k <= 0) return false;
    // The flags line up index by index with x->Neighbours, in the order PrepareDraws pushed them.
    const std::uint8_t* free = freeNeighbour_.data() + neighbourStart_[xi];
    for (int draw = 0; draw < MaxDraws; ++draw) {
        const auto j = static_cast<std::size_t>(random_.Below(k));
        if (free[j]) {
            a = x;
            b = x->Neighbours[j];
            return true;
        }
    }
    return false;
}

// Cost is shown divided by 1,000,000.
void TSwapOptimizer_Iterative::ShowStatus() {
    if (PassIterations % StatusEvery != 0) return;
    const TSwapDataSet& d = Data();
    ShowStatusText(3, "T:" + FixedTwo(Temperature) + " Crossovers:" + std::to_string(d.XOvers) +
                          " Cost:" + FixedTwo(d.TotalCost() / 1000000) + " Moves:" +
                          std::to_string(Moves) + " Iterations:" + std::to_string(Iterations));
}

}  // namespace tessaro
