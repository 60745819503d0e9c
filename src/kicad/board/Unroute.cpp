/*
 * Removes the routed copper (tracks, arcs and vias) of nets that reach swappable pins of the named
 * footprints from an imported design. For each reference, SwappableNets finds the board component
 * and every schematic symbol with that designator. It then collects the net of each pad whose name
 * matches a pin carrying any swap id. LeaveOutCopper merges those nets without repeats, erases the
 * matching copper from the board and reports how much went.
 */
#include "kicad/board/Unroute.h"

#include <algorithm>
#include <set>

#include "kicad/board/KicadBoard.h"

namespace kicad {

namespace design = hostapp::design;

namespace {

std::vector<std::string> SwappableNets(const design::DesignData& data,
                                       const std::string& reference) {
    const auto& components = data.board->components;
    const auto component = std::find_if(components.begin(), components.end(),
                                        [&](const auto& c) { return c.designator == reference; });
    // This check comes before the schematic scan, so an unknown reference throws even when no
    // symbol has swap data.
    if (component == components.end())
        throw KicadError("--unroute: no footprint with reference \"" + reference + "\"");
    std::vector<std::string> nets;
    for (const design::SheetData& sheet : data.schematics) {
        for (const design::SchComponentData& symbol : sheet.components) {
            // Every sheet is scanned, so a designator found on several sheets contributes pins
            // from each. A net can therefore be pushed more than once here.
            if (symbol.designator != reference) continue;
            for (const design::SchPinData& pin : symbol.pins) {
                if (pin.pinSwap.empty() && pin.partSwap.empty() && pin.pairSwap.empty()) continue;
                // The pad's net, not the pin's: the board is what gets unrouted.
                for (const design::PadData& pad : component->pads)
                    if (pad.name == pin.designator && !pad.net.empty()) nets.push_back(pad.net);
            }
        }
    }
    return nets;
}

template <class Copper>
int Remove(std::vector<Copper>& objects, const std::set<std::string>& nets) {
    const auto before = objects.size();
    // Matching is by exact net name. Copper with an empty net is never removed, because
    // SwappableNets never adds an empty name.
    std::erase_if(objects, [&](const Copper& object) { return nets.count(object.net) != 0; });
    return static_cast<int>(before - objects.size());
}

}  // namespace

LeftOutCopper LeaveOutCopper(design::DesignData& data, const std::vector<std::string>& references) {
    LeftOutCopper left;
    // Without a board nothing is removed, and the references are not checked at all.
    if (!data.board) return left;
    std::set<std::string> nets;
    for (const std::string& reference : references)
        for (const std::string& net : SwappableNets(data, reference))
            if (nets.insert(net).second) left.nets.push_back(net);
    left.tracks = Remove(data.board->tracks, nets);
    left.arcs = Remove(data.board->arcs, nets);
    left.vias = Remove(data.board->vias, nets);
    return left;
}

}  // namespace kicad
