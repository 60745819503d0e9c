// A KiCad board as a Tessaro design: the board's nets, footprints as components with their
// copper pads where they sit on the board, tracks, arcs, vias, zones' filled copper as regions,
// one schematic entry per symbol unit, and the board's digest and object ids to write back by.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hostapp/design/DesignData.h"
#include "kicad/board/KicadBoard.h"
#include "kicad/board/Netlist.h"

namespace kicad {

struct ImportedDesign {
    hostapp::design::DesignData design;
    std::vector<std::string> warnings;  // what the user should know, one line each
};

// `fileName` is the board's name as the design records it. Raises KicadError.
ImportedDesign ImportBoard(std::string_view boardText, const std::string& fileName,
                           const Netlist* netlist = nullptr);

// The pads of a footprint that become the design component's pads, in order: copper only.
bool IsCopperPad(const BoardPad& pad);

}  // namespace kicad
