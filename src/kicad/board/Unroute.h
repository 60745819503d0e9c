// Leaving an FPGA's fan-out unrouted: a pin swapper works before those signals are routed, so
// an imported, fully routed board would show no connections to shorten. The copper of the
// nets on the listed footprints' swappable pads stays out of the design; the board file keeps
// it (see KicadExport.h for what writing back does with it).
#pragma once

#include <string>
#include <vector>

#include "hostapp/design/DesignData.h"

namespace kicad {

struct LeftOutCopper {
    std::vector<std::string> nets;  // in the order the footprints' pads name them
    int tracks = 0;
    int arcs = 0;
    int vias = 0;
};

// A pad is swappable when its pin has a pin, part or pair swap id (the swap side file's
// groups). Raises KicadError for a reference the design lacks. Zone fills stay.
LeftOutCopper LeaveOutCopper(hostapp::design::DesignData& design,
                             const std::vector<std::string>& references);

}  // namespace kicad
