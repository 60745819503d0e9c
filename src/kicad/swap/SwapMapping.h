// Between a side file and a design: the side file names groups by pad number, the design keeps
// them where the plug-in reads them, as the four swap attributes of each schematic pin and the
// two switches of each board component.
#pragma once

#include <string>

#include "hostapp/design/DesignData.h"
#include "kicad/swap/SwapFile.h"

namespace kicad {

// Makes the side file the design's whole swap configuration: every switch and pin attribute
// is cleared first, so the design says exactly what the file says. A footprint is found by its
// `path` when the file gives one that the board has, else by its reference. A part group's
// units become sub-parts of their own where the symbol's units do not already match them (the
// plug-in exchanges sub-parts). A pad listed in a group that has no schematic pin gets one, on
// the pad's net. The board's differential pairs (and the project's) become BoardPairs.
// Raises hostapp::design::DesignFileError for `fileName` with the JSON path of the entry the
// board contradicts; the design is left as it was.
void ApplySwapFile(const SwapFile& swap, hostapp::design::DesignData& design,
                   const std::string& fileName);

// The side file that ApplySwapFile would turn into the design's present configuration, read
// the way the plug-in reads the attributes (trimmed, "0" as no part or pair group). Attributes
// the file cannot say are left out: a sequence id without a part group, a pair id on a pin that
// is on no pair's net.
SwapFile SwapFileFromDesign(const hostapp::design::DesignData& design);

}  // namespace kicad
