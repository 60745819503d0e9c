// The drivers of the three manual swap commands: the person swaps pins, gates or
// differential pairs on the board through an interactive swapper, and the run ends with one
// result line in the host's message list.
#include <memory>

#include "plugin/frame/Drivers.h"
#include "plugin/frame/Report.h"
#include "plugin/frame/base/ClosingSteps.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/frame/base/Preconditions.h"
#include "plugin/links/CrossProbeMessages.h"
#include "plugin/links/Rt_ConnectedObjectFinder.h"
#include "plugin/model/Analyze.h"
#include "plugin/model/Optimizer_Data.h"
#include "plugin/optimizers/Optimizer_Interactive.h"
#include "ui/Application.h"

namespace tessaro {

namespace {

TSwapOptimizer_Abstract* CreatePinSwapper(TSwapDataSet& dataSet) {
    return dataSet.Make<TSwapOptimizer_InteractivePins>(&dataSet);
}
TSwapOptimizer_Abstract* CreatePartSwapper(TSwapDataSet& dataSet) {
    return dataSet.Make<TSwapOptimizer_InteractiveParts>(&dataSet);
}
TSwapOptimizer_Abstract* CreatePairSwapper(TSwapDataSet& dataSet) {
    return dataSet.Make<TSwapOptimizer_InteractivePairs>(&dataSet);
}

// Redraw, close the log, free the data set with its optimiser and let the toolkit catch up.
void RunClosingSteps(ClosingSteps& steps, std::unique_ptr<TSwapDataSet>& dataSet) {
    steps.Run([&] { dataSet->RedrawBoard(); });
    steps.Run([&] { dataSet->EndLog(); });
    dataSet.reset();
    steps.Run([] { ui::Application::Instance().ProcessMessages(); });
}

void SwapAndReport(TSwapDataSet& dataSet, const ManualSwapCommand& command) {
    dataSet.BeginLog();
    if (!Analyze(dataSet, "", true)) return;

    double lengthBefore = 0, lengthAfter = 0;
    std::int32_t crossingsBefore = 0, crossingsAfter = 0;
    dataSet.MeasureBoard(lengthBefore, crossingsBefore);
    command.createOptimizer(dataSet)->Run();
    dataSet.MeasureBoard(lengthAfter, crossingsAfter);

    const std::string line = FormatSwapReport(lengthBefore, lengthAfter, crossingsBefore,
                                              crossingsAfter, dataSet.Board());
    AddInformationMessage(line, dataSet.FileName, command.messageSource);
}

}  // namespace

const ManualSwapCommand PinSwapCommand{smPinSwap, &CreatePinSwapper, "Pin/Net Swapper"};
const ManualSwapCommand PartSwapCommand{smPartSwap, &CreatePartSwapper, "Part Swapper"};
const ManualSwapCommand PairSwapCommand{smPairSwap, &CreatePairSwapper,
                                        "Differential Pair Swapper"};

bool RunManualSwap(const std::string& documentPath, const ManualSwapCommand& command) {
    int code = 0;
    if (!EnsureProjectReady(documentPath, code)) {
        ShowError(ProjectStateMessage(code));
        return false;
    }
    auto dataSet = std::make_unique<TSwapDataSet>(documentPath, command.swapMode);
    // The error that ended the swapping is the one the launcher hears about.
    ClosingSteps steps;
    steps.Run([&] { SwapAndReport(*dataSet, command); });
    RunClosingSteps(steps, dataSet);
    steps.Finish();
    return true;
}

}  // namespace tessaro
