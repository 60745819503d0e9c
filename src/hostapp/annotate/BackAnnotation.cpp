/*
 * Copies each board pad's net onto the matching schematic pin and returns one change record for
 * every pin whose net changed. Board components are first mapped by the last backslash segment of
 * their unique id. Each schematic component is then looked up the same way, and its pins are
 * matched to that board component's pads by designator.
 */
#include "hostapp/annotate/BackAnnotation.h"

#include <map>
#include <string_view>

namespace hostapp {

namespace {

std::string_view LastSegment(std::string_view uniqueId) {
    const auto slash = uniqueId.rfind('\\');
    return slash == std::string_view::npos ? uniqueId : uniqueId.substr(slash + 1);
}

}  // namespace

std::vector<PinNetChange> BackAnnotate(design::DesignData& design) {
    std::vector<PinNetChange> changes;
    if (!design.board) return changes;
    // The keys view strings inside design.board, so the board must stay unchanged during the call.
    // For a repeated last segment, emplace keeps the first component.
    std::map<std::string_view, const design::BoardComponentData*> boardComponents;
    for (const auto& component : design.board->components)
        boardComponents.emplace(LastSegment(component.uniqueId), &component);
    for (auto& sheet : design.schematics) {
        for (auto& component : sheet.components) {
            auto found = boardComponents.find(LastSegment(component.uniqueId));
            if (found == boardComponents.end()) continue;
            std::map<std::string_view, const std::string*> padNets;
            for (const auto& pad : found->second->pads) padNets.emplace(pad.name, &pad.net);
            for (auto& pin : component.pins) {
                auto pad = padNets.find(pin.designator);
                // A pin with no matching pad, or already on its pad's net, is neither changed nor
                // reported.
                if (pad == padNets.end() || *pad->second == pin.net) continue;
                changes.push_back({component.designator, pin.designator, pin.net, *pad->second});
                pin.net = *pad->second;
            }
        }
    }
    return changes;
}

}  // namespace hostapp
