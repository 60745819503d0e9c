// The assignment mode of the automatic run: it minimises the ratsnest the host will draw
// rather than the connection cost of the model. The fast step gives every pin swap group the
// exact length optimum (a linear assignment of its sub-nets to its net slots on straight
// length between copper); the second step removes crossings from that optimum by pair
// exchanges and 3-cycles, paying at most a bounded share of length for them.
#pragma once

#include <functional>
#include <memory>

#include "plugin/optimizers/AssignmentTables.h"
#include "plugin/optimizers/Optimizer_Abstract.h"
#include "plugin/optimizers/RandomGenerator.h"
#include "plugin/optimizers/UnitMoves.h"

namespace tessaro {

class TSwapOptimizer_Assignment : public TSwapOptimizer_Abstract {
  public:
    using TSwapOptimizer_Abstract::TSwapOptimizer_Abstract;
    const char* ClassName() const override { return "TSwapOptimizer_Assignment"; }
    bool Execute() override;

    // Built by Execute; the crossing step goes on from them.
    std::unique_ptr<TAssignmentTables> Tables;
    // The part swap and pair swap groups, moved as whole sub-parts after the pins.
    std::unique_ptr<TUnitMoves> Units;
};

class TSwapOptimizer_Uncross : public TSwapOptimizer_Abstract {
  public:
    TSwapOptimizer_Uncross(TSwapDataSet* owner, TSwapOptimizer_Assignment* lengthStep);
    const char* ClassName() const override { return "TSwapOptimizer_Uncross"; }
    bool Execute() override;

    // The share of a group's optimal length that removing crossings may add.
    static constexpr double LengthAllowance = 0.004;
    // A removed crossing is worth this share of a group's mean line length.
    static constexpr double CrossingWorth = 0.5;

  private:
    void SearchGroup(TGroupTable& table);
    TSwapOptimizer_Assignment* lengthStep_;
    TRandomGenerator random_;
};

// The progress bracket around `prepare` and one `step` per group, with the board's lines
// shown and the abort check after each group.
void ForEachGroupInProgress(TSwapDataSet& dataSet, const char* caption, TAssignmentTables& tables,
                            const std::function<void()>& prepare,
                            const std::function<void(TGroupTable&)>& step);

// Shows each sub-net's new line on the board (the nets' nearest points as PrepareGroup left
// them).
void ShowGroupLines(TSwapDataSet& dataSet, const TGroupTable& table);

}  // namespace tessaro
