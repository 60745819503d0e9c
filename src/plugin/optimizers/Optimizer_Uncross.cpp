// The crossing step of the assignment mode: from the length optimum, exchanges between two
// sub-nets of a group and rotations among three that take crossings away. Each trial counts
// only the crossings of the lines it moves, through the grid of the board's lines.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "plugin/frame/base/Messages.h"
#include "plugin/model/Analyze.h"
#include "plugin/model/Geometry.h"
#include "plugin/optimizers/KeptCrossings.h"
#include "plugin/optimizers/Optimizer_Assignment.h"

namespace tessaro {

namespace {

constexpr std::size_t NearestRows = 6;
// Exchange partners of a row among the group's lines that cross its line, nearest first; and
// the neighbours of a partner that close a rotation.
constexpr std::size_t CrossingPartners = 8;
constexpr std::size_t RotationRows = 4;
constexpr int MaxPasses = 8;
// Trials per row of a group over all passes: keeps the search linear in the pins.
constexpr std::int64_t TrialsPerRow = 150;

// The rows of a group nearest to each row, by the place of their copper.
std::vector<std::vector<std::uint32_t>> NearestOf(const TGroupTable& t) {
    const std::size_t n = t.SubNets.size();
    std::vector<std::vector<std::uint32_t>> nearest(n);
    std::vector<std::pair<double, std::uint32_t>> byDistance;
    for (std::size_t r = 0; r < n; ++r) {
        byDistance.clear();
        for (std::size_t q = 0; q < n; ++q)
            if (q != r)
                byDistance.emplace_back(
                    Euclid(t.SubNets[r]->BestHotSpot, t.SubNets[q]->BestHotSpot),
                    static_cast<std::uint32_t>(q));
        const std::size_t k = std::min(NearestRows, byDistance.size());
        std::partial_sort(byDistance.begin(), byDistance.begin() + static_cast<std::ptrdiff_t>(k),
                          byDistance.end());
        for (std::size_t i = 0; i < k; ++i) nearest[r].push_back(byDistance[i].second);
    }
    return nearest;
}

// One trial: up to three rows take new slots.
struct Move {
    std::array<std::uint32_t, 3> Row{};
    std::array<std::size_t, 3> Slot{};
    std::size_t Count = 0;
    double Length = 0;
    std::int32_t Crossings = 0;
};

class GroupSearch {
  public:
    GroupSearch(TGroupTable& t, TRatsnestLines& lines)
        : t_(t), lines_(lines), kept_(lines, t.SubNets.size() * t.Slots) {
        holder_.assign(t.Slots, NoRow);
        for (std::size_t r = 0; r < t.SubNets.size(); ++r) {
            const std::size_t slot = SlotOf(r);
            holder_[slot] = static_cast<std::uint32_t>(r);
            optimum_ += t.LengthOf(r, slot);
            if (t.SegmentOf(r, slot).Present) ++present_;
        }
        budget_ = TSwapOptimizer_Uncross::LengthAllowance * optimum_;
        worth_ = present_ ? TSwapOptimizer_Uncross::CrossingWorth * optimum_ /
                                static_cast<double>(present_)
                          : 0;
        nearest_ = NearestOf(t);
    }

    std::size_t SlotOf(std::size_t row) const {
        return static_cast<std::size_t>(t_.SubNets[row]->NetIndex);
    }

    // The best move for the row among exchanges with the rows its line crosses or that are
    // near, and rotations through their neighbours; false when none pays.
    bool Improve(std::uint32_t row, std::vector<std::uint32_t>& rowOfLine, std::int32_t& trials) {
        // A line that crosses nothing has nothing to gain.
        if (!lines_.CrossingTagged(lines_.Get(t_.Line[row]), rowOfLine, NoRow, hits_)) return false;
        partners_.clear();
        for (std::uint32_t line : hits_) partners_.push_back(rowOfLine[line]);
        const THotSpot* own = t_.SubNets[row]->BestHotSpot;
        auto nearer = [&](std::uint32_t a, std::uint32_t b) {
            const double da = Euclid(own, t_.SubNets[a]->BestHotSpot);
            const double db = Euclid(own, t_.SubNets[b]->BestHotSpot);
            return da < db || (da == db && a < b);
        };
        if (partners_.size() > CrossingPartners) {
            std::partial_sort(partners_.begin(),
                              partners_.begin() + static_cast<std::ptrdiff_t>(CrossingPartners),
                              partners_.end(), nearer);
            partners_.resize(CrossingPartners);
        }
        partners_.insert(partners_.end(), nearest_[row].begin(), nearest_[row].end());
        std::sort(partners_.begin(), partners_.end());
        partners_.erase(std::unique(partners_.begin(), partners_.end()), partners_.end());

        Move best;
        double bestScore = 0;
        auto consider = [&](Move m) {
            ++trials;
            if (!Evaluate(m, bestScore)) return;
            const double score = m.Length + worth_ * m.Crossings;
            if (score < bestScore) {
                bestScore = score;
                best = m;
            }
        };
        for (std::uint32_t q : partners_) {
            if (q == row) continue;
            consider({{row, q, 0}, {SlotOf(q), SlotOf(row), 0}, 2});
            for (std::size_t k = 0; k < std::min(RotationRows, nearest_[q].size()); ++k) {
                const std::uint32_t w = nearest_[q][k];
                if (w == row || w == q) continue;
                consider({{row, q, w}, {SlotOf(q), SlotOf(w), SlotOf(row)}, 3});
                consider({{row, q, w}, {SlotOf(w), SlotOf(row), SlotOf(q)}, 3});
            }
        }
        if (best.Count == 0) return false;
        for (std::size_t i = 0; i < best.Count; ++i) {
            AssignSlot(t_, lines_, best.Row[i], best.Slot[i]);
            holder_[best.Slot[i]] = best.Row[i];
        }
        budget_ -= best.Length;
        return true;
    }

    static constexpr std::uint32_t NoRow = 0xFFFFFFFFu;

  private:
    // Crossings of row r's line to `slot` with every other line where it lies now; exact up to
    // `limit`, at least the value above it.
    // A first count starts from the line of the row that holds the slot now: it runs to the
    // same net from copper nearby.
    std::int32_t Kept(std::uint32_t row, std::size_t slot,
                      std::int32_t limit = std::numeric_limits<std::int32_t>::max()) {
        const std::uint32_t holder = holder_[slot];
        if (holder == NoRow || holder == row)
            return kept_.Of(row * t_.Slots + slot, t_.SegmentOf(row, slot), t_.Line[row], limit);
        const TKeptCrossings::TReference reference{holder * t_.Slots + slot,
                                                   &t_.SegmentOf(holder, slot), t_.Line[holder]};
        return kept_.Of(row * t_.Slots + slot, t_.SegmentOf(row, slot), t_.Line[row], limit,
                        &reference);
    }

    // Fills in the move's change of length and crossings; false when it cannot pay or cannot
    // beat `bestScore`.
    bool Evaluate(Move& m, double bestScore) {
        std::array<TSegment, 3> before{}, after{};
        std::array<std::int32_t, 3> keptBefore{}, keptAfter{}, none{};
        m.Length = 0;
        for (std::size_t i = 0; i < m.Count; ++i) {
            const std::uint32_t r = m.Row[i];
            before[i] = lines_.Get(t_.Line[r]);
            after[i] = t_.SegmentOf(r, m.Slot[i]);
            m.Length += t_.LengthOf(r, m.Slot[i]) - t_.LengthOf(r, SlotOf(r));
        }
        if (m.Length > budget_) return false;
        std::int32_t old = 0, keptBeforeSum = 0;
        for (std::size_t i = 0; i < m.Count; ++i) {
            keptBefore[i] = Kept(m.Row[i], SlotOf(m.Row[i]));
            keptBeforeSum += keptBefore[i];
            old += keptBefore[i];
            for (std::size_t j = i + 1; j < m.Count; ++j)
                if (before[i].Present && before[j].Present && ProperlyCross(before[i], before[j]))
                    --old;
        }
        // Even losing every crossing could not pay for the length.
        if (m.Length - worth_ * old >= 0) return false;
        // The most crossings after the move that still pay and beat the best so far.
        const double most =
            std::min<double>(old, old + (std::min(0.0, bestScore) - m.Length) / worth_);
        // The crossings after the move are the new lines' kept counts plus what the moving lines
        // do among themselves, which is known without the grid; so the counts need go only as
        // far as the share of `most` that is left to them.
        const std::int32_t among =
            CrossingChange(before.data(), after.data(), none.data(), none.data(), m.Count) -
            (keptBeforeSum - old);
        std::int32_t left = static_cast<std::int32_t>(std::ceil(most)) - among;
        for (std::size_t i = 0; i < m.Count; ++i) {
            keptAfter[i] = Kept(m.Row[i], m.Slot[i], left);
            if (keptAfter[i] > left) return false;
            left -= keptAfter[i];
        }
        m.Crossings = CrossingChange(before.data(), after.data(), keptBefore.data(),
                                     keptAfter.data(), m.Count);
        return true;
    }

    TGroupTable& t_;
    TRatsnestLines& lines_;
    TKeptCrossings kept_;
    double optimum_ = 0;
    std::size_t present_ = 0;
    double budget_ = 0;
    double worth_ = 0;
    std::vector<std::vector<std::uint32_t>> nearest_;
    std::vector<std::uint32_t> holder_;  // slot -> the row on it
    std::vector<std::uint32_t> hits_;
    std::vector<std::uint32_t> partners_;
};

}  // namespace

TSwapOptimizer_Uncross::TSwapOptimizer_Uncross(TSwapDataSet* owner,
                                               TSwapOptimizer_Assignment* lengthStep)
    : TSwapOptimizer_Abstract(owner), lengthStep_(lengthStep) {}

bool TSwapOptimizer_Uncross::Execute() {
    TSwapDataSet& d = Data();
    if (!lengthStep_->Tables) lengthStep_->Tables = std::make_unique<TAssignmentTables>(d);
    TAssignmentTables& tables = *lengthStep_->Tables;
    ForEachGroupInProgress(
        d, "Crossing Pin/Net Optimizer...", tables,
        [&] {
            tables.IndexLines(d);
            random_.Seed(platform::RandomSeed());
        },
        [&](TGroupTable& t) { SearchGroup(t); });
    if (AbortRequested) return true;
    // Without the length step's units (it was interrupted) they start where the board has them.
    if (!lengthStep_->Units) lengthStep_->Units = std::make_unique<TUnitMoves>(d);
    const std::int32_t before = lengthStep_->Units->Trials;
    lengthStep_->Units->RemoveCrossings(random_);
    Iterations += lengthStep_->Units->Trials - before;
    return true;
}

void TSwapOptimizer_Uncross::SearchGroup(TGroupTable& t) {
    if (t.SubNets.size() < 2 || t.Slots != t.SubNets.size()) return;
    TRatsnestLines& lines = lengthStep_->Tables->Lines;
    GroupSearch search(t, lines);
    std::vector<std::uint32_t> rowOfLine(lines.Size(), GroupSearch::NoRow);
    for (std::size_t r = 0; r < t.SubNets.size(); ++r)
        rowOfLine[t.Line[r]] = static_cast<std::uint32_t>(r);
    std::vector<std::uint32_t> order(t.SubNets.size());
    for (std::size_t r = 0; r < order.size(); ++r) order[r] = static_cast<std::uint32_t>(r);
    const std::int32_t trialsBefore = Iterations;
    const std::int64_t trialBudget = TrialsPerRow * static_cast<std::int64_t>(order.size());
    for (int pass = 0; pass < MaxPasses && !AbortRequested; ++pass) {
        if (Iterations - trialsBefore > trialBudget) break;
        // The seed decides the order in which the rows are visited.
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1],
                      order[static_cast<std::size_t>(random_.Below(static_cast<std::int32_t>(i)))]);
        bool improved = false;
        for (std::uint32_t row : order) improved |= search.Improve(row, rowOfLine, Iterations);
        CheckAbort();
        if (!improved) break;
    }
}

}  // namespace tessaro
