// Differential pairs as KiCad finds them among net names, and as a side file adds to and vetoes
// them. A net ending in "_P", "P" or "+" pairs with the net that ends in "_N", "N" or "-" instead
// (letters in upper case, as KiCad's router reads them); the pair is named by what comes before
// the suffix ("/CLK" for "/CLK_P" and "/CLK_N").
#pragma once

#include <string>
#include <vector>

#include "hostapp/design/DesignData.h"
#include "kicad/swap/SwapFile.h"

namespace kicad {

using hostapp::design::DifferentialPairData;

// In the order of the positive nets; a net takes part in one pair at most and a name (without
// regard to case) names one pair, the first found.
std::vector<DifferentialPairData> SuffixRulePairs(const std::vector<std::string>& nets);

// The board's pairs under a side file: the suffix rule's pairs that share neither name nor net
// with a pair of the file, then the file's pairs, less every pair named in `vetoPairs`.
// Raises hostapp::design::DesignFileError (for `fileName`) for a file pair on a net the board
// lacks and for a veto that names no pair.
std::vector<DifferentialPairData> BoardPairs(const SwapFile& swap,
                                             const std::vector<std::string>& nets,
                                             const std::string& fileName);

// What a side file must say so that BoardPairs gives `pairs` again: the pairs the suffix rule
// does not give, and the names of the suffix rule's pairs that `pairs` left out.
void DescribePairs(const std::vector<DifferentialPairData>& pairs,
                   const std::vector<std::string>& nets, SwapFile& swap);

}  // namespace kicad
