// The driver of "RunAutoTessaro": build the pin-swap model of the board, measure it, run the
// fast optimiser and (after asking) the iterative one, write the result to the board and
// report lengths and crossings before and after.
#include <cctype>
#include <cstdio>
#include <memory>

#include "plugin/frame/Drivers.h"
#include "plugin/frame/Report.h"
#include "plugin/frame/base/ClosingSteps.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/frame/base/Parameters.h"
#include "plugin/frame/base/Preconditions.h"
#include "plugin/model/Analyze.h"
#include "plugin/model/Optimizer_Data.h"
#include "plugin/optimizers/Optimizer_Assignment.h"
#include "plugin/optimizers/Optimizer_Greedy.h"
#include "plugin/optimizers/Optimizer_Iterative.h"
#include "ui/Application.h"

namespace tessaro {

namespace {

constexpr const char* InterruptedCaption = "Confirm Continue With Net/Pin Assignment";
constexpr const char* InterruptedText =
    "This phase of the optimization was interrupted.\r\rDo you wish to continue with the "
    "partial results?";
constexpr const char* IterativeCaption = "Confirm Iterative Optimizer?";
constexpr const char* ReportCaption = "Results From Net/Pin Optimization";

// After an optimiser was interrupted: Yes takes the partial result and goes on.
void AskToContinueAfterAbort() {
    if (AbortRequested && AskYesNo(InterruptedCaption, InterruptedText)) AbortRequested = false;
}

std::string IterativeQuestion(std::int32_t completed, std::int32_t total) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The fast optimizer has completed %d out of %d swappable pins. \r\rContinue "
                  "with iterative optimizer",
                  completed, total);
    return text;
}

// What one run holds until its closing steps.
struct AutoRun {
    std::unique_ptr<TSwapDataSet> dataSet;
    AutoRunOptimizers optimizers = AutoRunOptimizers::GreedyThenIterative;
    TSwapOptimizer_Abstract* greedy = nullptr;        // the fast optimiser
    TSwapOptimizer_Abstract* iterative = nullptr;     // the second one, after asking
    TSwapOptimizer_Assignment* lengthStep = nullptr;  // the fast one of the assignment mode
    double lengthBefore = 0;
    double lengthAfter = 0;
    std::int32_t crossingsBefore = 0;
    std::int32_t crossingsAfter = 0;
    // The board was measured before optimising: only then is there a result to report.
    bool measuredBefore = false;
    // The optimisation went through to its end (the person may still have abandoned it).
    bool finished = false;

    void Optimize() {
        TSwapDataSet& d = *dataSet;
        d.BeginLog();
        d.NeedsNeighbours = optimizers != AutoRunOptimizers::Assignment;
        if (!Analyze(d, "", false)) return;
        d.MeasureBoard(lengthBefore, crossingsBefore);
        measuredBefore = true;
        d.HideNetConnections();

        if (optimizers == AutoRunOptimizers::Assignment)
            greedy = lengthStep = d.Make<TSwapOptimizer_Assignment>(&d);
        else
            greedy = d.Make<TSwapOptimizer_Greedy>(&d);
        greedy->Run();
        AskToContinueAfterAbort();
        if (AbortRequested) return;

        const std::int32_t completed = d.CountFixedSubNets();
        const auto total = static_cast<std::int32_t>(d.SwapSubNets.size());
        if (completed == 0 || AskYesNo(IterativeCaption, IterativeQuestion(completed, total))) {
            if (lengthStep)
                iterative = d.Make<TSwapOptimizer_Uncross>(&d, lengthStep);
            else
                iterative = d.Make<TSwapOptimizer_Iterative>(&d);
            iterative->Run();
            AskToContinueAfterAbort();
        }
        finished = true;
    }

    // Runs however the run ended (also after an error); each step's failure is kept in
    // `steps` and the later steps still run.
    void Close(ClosingSteps& steps) {
        TSwapDataSet& d = *dataSet;
        steps.Run([] { ui::Application::Instance().ProcessMessages(); });
        steps.Run([&] { d.RemoveConnectionLines(); });
        // A run that did not get through (a question nobody answered, a failing host call)
        // has no result to keep: like an interruption the person declined, nothing is
        // applied and nothing reported.
        if (!AbortRequested && !steps.Failure()) {
            steps.Run([&] {
                TUnitMoves* units = lengthStep ? lengthStep->Units.get() : nullptr;
                // Sub-parts move in the same update as the pins: all of it lands, or none.
                d.ApplyChanges(units ? units->Moves() : std::vector<TNetMove>{});
                d.RestoreNetConnections();
                if (units) units->RestoreNetConnections();
                d.RedrawBoard();
                // Without a measurement before optimising (the analysis stopped the run)
                // there is nothing to compare: no report.
                if (!measuredBefore) return;
                d.MeasureBoard(lengthAfter, crossingsAfter);
                std::int32_t seconds = 0;
                if (greedy) seconds += greedy->ElapsedSeconds;
                if (iterative) seconds += iterative->ElapsedSeconds;
                ShowInformation(FormatOptimizationReport(lengthBefore, lengthAfter, crossingsBefore,
                                                         crossingsAfter, d.Board(), seconds),
                                ReportCaption);
            });
        }
        steps.Run([&] { d.RedrawBoard(); });
        steps.Run([&] { d.EndLog(); });
        // Before the data set goes: a net of its own left on the board would be saved with
        // the design, so failing to remove it fails the run.
        steps.Run([&] { d.RemovePinSwapNet(); });
        dataSet.reset();
        steps.Run([] { ui::Application::Instance().ProcessMessages(); });
    }
};

}  // namespace

std::string FormatOptimizationReport(double lengthBefore, double lengthAfter,
                                     std::int32_t crossingsBefore, std::int32_t crossingsAfter,
                                     host::IPCB_Board* board, std::int32_t elapsedSeconds) {
    return FormatLengthAndCrossings(lengthBefore, lengthAfter, crossingsBefore, crossingsAfter,
                                    board) +
           "\r\rElapsed Time: " + FormatElapsed(elapsedSeconds);
}

AutoRunOptimizers AutoRunOptimizersFor(const char* parameters) {
    std::string value;
    if (!parameters || !GetCommandParameter(parameters, "Optimizer", value))
        return AutoRunOptimizers::GreedyThenIterative;
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value == "assignment" ? AutoRunOptimizers::Assignment
                                 : AutoRunOptimizers::GreedyThenIterative;
}

bool RunAutoOptimization(const std::string& documentPath, AutoRunOptimizers optimizers) {
    AbortRequested = false;
    host::IProject* project = FindDocumentProject(documentPath);
    if (!project) {
        ShowError("Pin/Net Optimization requires that the board is part of a PCB Project");
        return false;
    }
    project->DM_Compile();
    if (!project->DM_DocumentFlattened()) {
        ShowError("Failed to Compile: " + N(project->DM_ProjectFileName()));
        return false;
    }

    AutoRun run;
    run.optimizers = optimizers;
    run.dataSet = std::make_unique<TSwapDataSet>(documentPath, smPinSwap);
    // A failure of the optimisation is the first one: the closing steps still run after it.
    ClosingSteps steps;
    steps.Run([&] { run.Optimize(); });
    run.Close(steps);
    steps.Finish();
    return run.finished && !AbortRequested;
}

}  // namespace tessaro
