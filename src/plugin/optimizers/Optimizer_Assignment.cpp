// The length step of the assignment mode.
#include "plugin/optimizers/Optimizer_Assignment.h"

#include "plugin/frame/base/Messages.h"
#include "plugin/model/Analyze.h"
#include "plugin/optimizers/LinearAssignment.h"

namespace tessaro {

void ShowGroupLines(TSwapDataSet& d, const TGroupTable& table) {
    for (TSwapSubNet* s : table.SubNets)
        if (s->Line) d.SetEnds(s->Line, s->BestHotSpot, s->CurrentNetHotSpot());
}

bool TSwapOptimizer_Assignment::Execute() {
    TSwapDataSet& d = Data();
    BeginProgress("Assignment Pin/Net Optimizer...", static_cast<int>(d.PinSwapGroups.size()));
    try {
        Tables = std::make_unique<TAssignmentTables>(d);
        for (TGroupTable& t : Tables->Groups) {
            if (AbortRequested) break;
            const std::vector<int> slot =
                SolveLinearAssignment(t.Length, t.SubNets.size(), t.Slots);
            for (std::size_t r = 0; r < t.SubNets.size(); ++r) {
                if (slot[r] < 0) continue;
                t.SubNets[r]->NetIndex = slot[r];
                t.SubNets[r]->Fixed = true;
                ++Iterations;
            }
            ShowGroupLines(d, t);
            CheckAbort();
            StepProgress();
        }
    } catch (...) {
        EndProgress();
        throw;
    }
    EndProgress();
    return true;
}

}  // namespace tessaro
