// A design's nets written back into the KiCad board it was imported from: only the `(net …)`
// of pads, tracks, arcs and vias whose net changed, each in the form the file already uses;
// every other byte stays as it was.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hostapp/design/DesignData.h"
#include "kicad/board/KicadBoard.h"

namespace kicad {

// The board is not the one the design was imported from.
class StaleBoardError : public KicadError {
  public:
    using KicadError::KicadError;
};

struct PadNetChange {
    std::string reference;
    std::string pad;
    std::string oldNet;
    std::string newNet;
};

struct ExportedBoard {
    std::string text;
    std::vector<PadNetChange> changes;  // pads, in board order
    int copperChanges = 0;              // tracks, arcs and vias given another net
    // Tracks, arcs and vias the design lacks (left out on import), counted by net. They are
    // written as they were: their copper still joins the pads it was routed to, so a warning
    // names each net that left one of those pads.
    std::map<std::string, int> leftOutCopper;
    std::vector<std::string> warnings;
};

// Raises StaleBoardError when the board's digest differs from the design's source, and
// KicadError when the design's objects cannot be paired with the board's.
ExportedBoard ExportBoard(const hostapp::design::DesignData& design, std::string_view boardText);

// How the pads' nets moved, one line per chain or cycle and component: "U1: 12 -> 14 -> 12"
// says pad 12's net went to pad 14 and pad 14's to pad 12; a chain that does not close ends
// at the pad whose old net left the component's changed pads.
std::vector<std::string> PermutationCycles(const std::vector<PadNetChange>& changes);

// `reference,pad,old_net,new_net`, one line per change, fields quoted where CSV needs it.
std::string ChangesCsv(const std::vector<PadNetChange>& changes);

}  // namespace kicad
