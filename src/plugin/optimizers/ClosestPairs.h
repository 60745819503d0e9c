// The greedy optimiser's choice of the cheapest pair, kept up to date between its steps.
// A step settles one sub-net and moves at most two nets, so each row (a sub-net that may take
// a net) keeps its cheapest column (the sub-net whose net it would take); after a step only
// the two changed columns are compared again, and only the rows whose cheapest column was one
// of them are searched again in full. The choice is the plain search's: the first row in group
// order with the least cost, and within it the first column.
#pragma once

#include <cstddef>
#include <vector>

#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

// What it costs that `row` takes the net `column` carries now; false when the pair is no
// candidate (either settled, row without an end point, no line or no reachable point).
bool GreedyPairCost(const TSwapSubNet* row, const TSwapSubNet* column, double& cost);

class TClosestPairs {
  public:
    // Searches every row of the group's sub-nets (the list must outlive this object).
    explicit TClosestPairs(const std::vector<TSwapSubNet*>& subNets);

    // The cheapest pair (a takes b's net); false when there is none.
    bool Find(TSwapSubNet*& a, TSwapSubNet*& b) const;
    // After a step: a settled, and where a != b, a and b exchanged their nets.
    void Changed(const TSwapSubNet* a, const TSwapSubNet* b);

  private:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    struct Row {
        double cost = MinimumSearchStart;
        std::size_t column = None;
    };
    void Search(std::size_t row);

    const std::vector<TSwapSubNet*>& subNets_;
    std::vector<Row> rows_;
    std::vector<std::size_t> changed_;  // the columns of the last step's sub-nets
};

}  // namespace tessaro
