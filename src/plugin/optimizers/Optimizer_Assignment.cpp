// The length step of the assignment mode.
#include "plugin/optimizers/Optimizer_Assignment.h"

#include <functional>

#include "plugin/frame/base/Messages.h"
#include "plugin/model/Analyze.h"
#include "plugin/optimizers/LinearAssignment.h"

namespace tessaro {

void ShowGroupLines(TSwapDataSet& d, const TGroupTable& table) {
    // Only sub-nets that have a line are redrawn, from their best hot spot to their current net's
    // hot spot.
    for (TSwapSubNet* s : table.SubNets)
        if (s->Line) d.SetEnds(s->Line, s->BestHotSpot, s->CurrentNetHotSpot());
}

void ForEachGroupInProgress(TSwapDataSet& d, const char* caption, TAssignmentTables& tables,
                            const std::function<void()>& prepare,
                            const std::function<void(TGroupTable&)>& step) {
    // The progress total counts PinSwapGroups, while the loop steps once per table.
    BeginProgress(caption, static_cast<int>(d.PinSwapGroups.size()));
    try {
        prepare();
        for (TGroupTable& t : tables.Groups) {
            // Abort is checked before each step, so a group already started always finishes and is
            // drawn.
            if (AbortRequested) break;
            step(t);
            ShowGroupLines(d, t);
            CheckAbort();
            StepProgress();
        }
    } catch (...) {
        // EndProgress runs when prepare or a step throws, and the exception then goes on.
        EndProgress();
        throw;
    }
    EndProgress();
}

bool TSwapOptimizer_Assignment::Execute() {
    TSwapDataSet& d = Data();
    Tables = std::make_unique<TAssignmentTables>(d);
    ForEachGroupInProgress(
        d, "Assignment Pin/Net Optimizer...", *Tables, [] {},
        [&](TGroupTable& t) {
            const std::vector<int> slot =
                SolveLinearAssignment(t.Length, t.SubNets.size(), t.Slots);
            for (std::size_t r = 0; r < t.SubNets.size(); ++r) {
                if (slot[r] < 0) continue;
                t.SubNets[r]->NetIndex = slot[r];
                t.SubNets[r]->Fixed = true;
                // Iterations counts the sub-nets placed, not the groups.
                ++Iterations;
            }
        });
    // An abort skips the unit step, so the pin assignments already made stay as they are.
    if (AbortRequested) return true;
    Units = std::make_unique<TUnitMoves>(d);
    Units->AssignLengths();
    return true;
}

}  // namespace tessaro
