// The command drivers: what the run callbacks call once the context is a PCB document.
#pragma once

#include <cstdint>
#include <string>

#include "host/Client.h"
#include "host/Pcb.h"
#include "host/Sch.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

class TSwapOptimizer_Abstract;

// Which optimisers "RunAutoTessaro" runs: the greedy and iterative ones on the model's cost,
// or ("Optimizer=Assignment" in the parameter text) the assignment mode on the ratsnest.
enum class AutoRunOptimizers { GreedyThenIterative, Assignment };
AutoRunOptimizers AutoRunOptimizersFor(const char* parameters);

// "RunAutoTessaro": true when the run went through without being abandoned by the person.
bool RunAutoOptimization(const std::string& documentPath,
                         AutoRunOptimizers optimizers = AutoRunOptimizers::GreedyThenIterative);
// The text of "Results From Net/Pin Optimization": lengths in board units, the elapsed time
// of the optimisers in seconds.
std::string FormatOptimizationReport(double lengthBefore, double lengthAfter,
                                     std::int32_t crossingsBefore, std::int32_t crossingsAfter,
                                     host::IPCB_Board* board, std::int32_t elapsedSeconds);

// The manual swap commands differ only in these values.
struct ManualSwapCommand {
    TSwapMode swapMode;
    TSwapOptimizer_Abstract* (*createOptimizer)(TSwapDataSet& dataSet);
    const char* messageSource;
};
extern const ManualSwapCommand PinSwapCommand;   // "RunManualTessaro"
extern const ManualSwapCommand PartSwapCommand;  // "RunManualPartSwapper"
extern const ManualSwapCommand PairSwapCommand;  // "RunManualDifferentialPairSwapper"

// True once the project checks passed.
bool RunManualSwap(const std::string& documentPath, const ManualSwapCommand& command);

// "ConfigureTessaro": the component under the person's context (with ContextSensitive=True),
// else the one of "UniqueId", else every component of the document's project or library.
void RunConfigureCommand(host::IServerDocumentView* context, const char* parameters);
// The first schematic component among the current sheet's context objects, with
// ContextSensitive=True; nullptr otherwise.
host::ISch_Component* FindContextSchComponent(const char* parameters);
// The component at the context of the board of that path, with ContextSensitive=True.
host::IPCB_Component* FindContextPcbComponent(const char* parameters,
                                              const std::string& documentPath);

}  // namespace tessaro
