// Which package pin each signal of an FPGA went to, from the nets its pads had before and after
// an optimisation: the signal on a pad follows its net to the pad that now carries that net.
#pragma once

#include <string>
#include <vector>

#include "kicad/board/KicadExport.h"
#include "kicad/constraints/ConstraintFile.h"

namespace kicad {

struct PinPermutation {
    PinMoves moves;
    // Pads whose old net went to no changed pad (or came from none): the changes were not a
    // permutation of the component's pads. Each pad once, in natural order.
    std::vector<std::string> unmatched;
};

// All changes are taken as one component's. A net on several changed pads (a supply, say) pairs its
// old and new pads in natural order of their numbers. Changes whose nets are equal are ignored.
PinPermutation PermutationFromChanges(const std::vector<PadNetChange>& changes);

}  // namespace kicad
