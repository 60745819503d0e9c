// The swap side file of a KiCad board: which pads of which footprints may exchange nets, and
// which nets pair up as differential pairs. KiCad has no place for this, so it lives beside
// the board in a small JSON file ("tessaro-kicad-swap", version 1). Reading is as strict as
// the design reader: the first problem raises hostapp::design::DesignFileError naming the
// file, the JSON path and the reason. Writing puts everything in one fixed order, so writing
// what was read from a written file gives the same bytes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hostapp/design/DesignData.h"

namespace kicad {

// Group id to pad numbers (pin groups) or to pair names (pair groups), in file order.
using NamedLists = std::vector<std::pair<std::string, std::vector<std::string>>>;
// Group id to units, each unit its pad numbers in sequence order.
using NamedUnits = std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>>;

struct SwapComponent {
    std::string reference;
    std::string path;  // the footprint's KiCad path; "" when not given
    bool pinSwap = false;
    bool partSwap = false;
    NamedLists pinGroups;
    NamedUnits partGroups;
    NamedLists pairGroups;
    friend bool operator==(const SwapComponent&, const SwapComponent&) = default;
};

struct SwapFile {
    std::vector<SwapComponent> components;
    std::vector<hostapp::design::DifferentialPairData> differentialPairs;
    std::vector<std::string> vetoPairs;
    friend bool operator==(const SwapFile&, const SwapFile&) = default;
};

// The checks that need no board: keys, kinds, ids that the pin attributes can hold, a pad in
// two groups of one kind, a pair in two pair groups, pair names unique.
SwapFile ParseSwapFile(const std::string& text, const std::string& fileNameForErrors);
SwapFile ReadSwapFile(const std::string& path);

// Components by reference, group ids, pin-group pads and pair names in natural order ("2"
// before "10"); units keep their order and their pads their sequence.
std::string SerializeSwapFile(const SwapFile& swap);
// Through the one safe writer; raises hostapp::files::OutputError.
void WriteSwapFile(const SwapFile& swap, const std::string& path);

}  // namespace kicad
