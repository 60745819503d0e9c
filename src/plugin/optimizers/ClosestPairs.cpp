// The greedy optimiser's cheapest pair, kept per row.
#include "plugin/optimizers/ClosestPairs.h"

#include "plugin/model/CostScan.h"
#include "plugin/model/Geometry.h"

namespace tessaro {

bool GreedyPairCost(const TSwapSubNet* row, const TSwapSubNet* column, double& cost) {
    if (row->Fixed || column->Fixed) return false;
    const THotSpot* from = row->BestHotSpot;
    // Without an end point the row cannot be connected anywhere.
    if (!from || !cost_detail::LineEnd(column)) return false;
    const std::vector<THotSpot*>& reach = row->NetHotSpots;
    const auto slot = static_cast<std::size_t>(column->NetIndex);
    const THotSpot* p = slot < reach.size() ? reach[slot] : nullptr;
    if (!p) return false;
    cost = static_cast<double>(ManhattanUnits(p, from));
    if (p->Layer != from->Layer) cost += LayerPenalty;
    return true;
}

TClosestPairs::TClosestPairs(const std::vector<TSwapSubNet*>& subNets)
    : subNets_(subNets), rows_(subNets.size()) {
    for (std::size_t i = 0; i < rows_.size(); ++i) Search(i);
}

void TClosestPairs::Search(std::size_t i) {
    Row row;
    const TSwapSubNet* x = subNets_[i];
    for (std::size_t j = 0; j < subNets_.size(); ++j) {
        double c = 0;
        if (GreedyPairCost(x, subNets_[j], c) && c < row.cost) row = Row{c, j};
    }
    rows_[i] = row;
}

bool TClosestPairs::Find(TSwapSubNet*& a, TSwapSubNet*& b) const {
    a = nullptr;
    b = nullptr;
    double best = MinimumSearchStart;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].column != None && rows_[i].cost < best) {
            best = rows_[i].cost;
            a = subNets_[i];
            b = subNets_[rows_[i].column];
        }
    }
    return a != nullptr;
}

void TClosestPairs::Changed(const TSwapSubNet* a, const TSwapSubNet* b) {
    // A sub-net might stand in the list more than once: every column it fills changed.
    changed_.clear();
    for (std::size_t j = 0; j < subNets_.size(); ++j)
        if (subNets_[j] == a || subNets_[j] == b) changed_.push_back(j);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const TSwapSubNet* x = subNets_[i];
        if (x->Fixed) {
            row = Row{};
            continue;
        }
        const TSwapSubNet* best = row.column != None ? subNets_[row.column] : nullptr;
        if (best == a || best == b) {
            Search(i);
            continue;
        }
        // The other columns kept their costs, so the cheapest of them is still row.column;
        // only a changed column can now beat it, or tie with it from further left.
        for (std::size_t j : changed_) {
            double c = 0;
            if (GreedyPairCost(x, subNets_[j], c) && c < MinimumSearchStart &&
                (c < row.cost || (c == row.cost && j < row.column)))
                row = Row{c, j};
        }
    }
}

}  // namespace tessaro
