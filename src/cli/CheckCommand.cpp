/*
 * Counts what a loaded design holds and prints it as a fixed one-screen summary, then for the
 * check command optionally writes the design back out. CountSwapGroups collects distinct swap
 * groups over every schematic pin, and PrintDesignSummary adds component, pin, pad and board
 * counts to them. CheckDesign takes one snapshot of the opened application, and both the summary
 * and the write use that same snapshot.
 */
#include "cli/CheckCommand.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "cli/DesignErrors.h"
#include "hostapp/files/OutputFile.h"

namespace cli {

namespace {

using hostapp::design::DesignData;

// Swap groups are per component: the same id on two components is two groups.
struct SwapGroups {
    // Each set keys on (component uniqueId, group id), so a group named on many pins of one
    // component counts once; pins 1 and 2 of U1 in pin group "A" plus pin 3 of U2 in "A" make two
    // pin groups.
    std::set<std::pair<std::string, std::string>> pin, part, pair;
};

SwapGroups CountSwapGroups(const DesignData& design) {
    SwapGroups groups;
    for (const auto& sheet : design.schematics)
        for (const auto& component : sheet.components)
            for (const auto& pin : component.pins) {
                // An empty group name means the pin belongs to no group of that kind.
                if (!pin.pinSwap.empty()) groups.pin.emplace(component.uniqueId, pin.pinSwap);
                if (!pin.partSwap.empty()) groups.part.emplace(component.uniqueId, pin.partSwap);
                if (!pin.pairSwap.empty()) groups.pair.emplace(component.uniqueId, pin.pairSwap);
            }
    return groups;
}

}  // namespace

void PrintDesignSummary(const DesignData& design, std::ostream& out) {
    // Components are counted by uniqueId, so one appearing on two sheets counts once, while its
    // pins are added again for each sheet it appears on.
    std::set<std::string> components;
    std::size_t pins = 0;
    for (const auto& sheet : design.schematics)
        for (const auto& component : sheet.components) {
            components.insert(component.uniqueId);
            pins += component.pins.size();
        }
    std::size_t pads = 0;
    // Without a board, the pad, board component, net and differential pair counts all print as 0.
    const auto* board = design.board ? &*design.board : nullptr;
    if (board) {
        // Pads are the board's own pads plus every board component's pads; 4 free pads and two
        // components of 8 pads each give 20.
        pads = board->pads.size();
        for (const auto& component : board->components) pads += component.pads.size();
    }
    const SwapGroups groups = CountSwapGroups(design);

    out << "documents:           " << design.schematics.size() << " schematic, "
        << design.libraries.size() << " library, " << design.freeDocuments.size() << " free, "
        << (board ? 1 : 0) << " board" << (design.project ? ", in a project" : ", no project")
        << "\n"
        << "components:          " << components.size() << " on schematics, "
        << (board ? board->components.size() : 0) << " on the board\n"
        << "pins:                " << pins << " on schematics, " << pads << " pads\n"
        << "swap groups:         " << groups.pin.size() << " pin, " << groups.part.size()
        << " part, " << groups.pair.size() << " pair\n"
        << "nets:                " << (board ? board->nets.size() : 0) << "\n"
        << "differential pairs:  " << (board ? board->differentialPairs.size() : 0) << "\n"
        << "devices:             " << design.devices.size() << "\n";
}

// Returns ExitBadArguments when the design cannot be opened, after OpenDesign has printed why, and
// otherwise ExitRan unless the write fails.
int CheckDesign(const DesignFileOptions& options, std::ostream& out, std::ostream& err) {
    auto app = OpenDesign(options.designPath, options.maxDesignSize, err, "tessaro: ");
    if (!app) return ExitBadArguments;
    const DesignData design = app->Snapshot();
    PrintDesignSummary(design, out);
    // The summary is printed before any write, so it still appears when the write fails.
    if (options.outputPath.empty()) return ExitRan;
    try {
        hostapp::design::WriteDesignFile(design, options.outputPath);
    } catch (const std::exception& e) {
        return ReportOutputError(e, err);
    }
    return ExitRan;
}

}  // namespace cli
