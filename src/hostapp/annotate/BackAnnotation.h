// The host's back-annotation: after pins were swapped on the board, every schematic pin takes
// the net of its pad, so that the schematic and the board tell the same story again.
#pragma once

#include <string>
#include <vector>

#include "hostapp/design/DesignData.h"

namespace hostapp {

struct PinNetChange {
    std::string designator;  // the schematic component's
    std::string pin;         // the pin's designator
    std::string oldNet;      // "" for none
    std::string newNet;
};

// Pins pair with pads by their component's unique id (its last "\" segment) and the pin's
// designator; a pin without pad keeps its net. Returns the changes in schematic order.
std::vector<PinNetChange> BackAnnotate(design::DesignData& design);

}  // namespace hostapp
