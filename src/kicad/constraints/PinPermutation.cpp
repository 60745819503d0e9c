/*
 * Derives old-pin-to-new-pin moves from per-pad net changes. Pads are grouped by the net they lost
 * and by the net they gained, and then each net's losing pads are paired with its gaining pads in
 * natural order. Pads that cannot be paired go to unmatched, which is finally sorted and stripped
 * of repeats.
 */
#include "kicad/constraints/PinPermutation.h"

#include <algorithm>
#include <map>

#include "kicad/swap/NaturalOrder.h"

namespace kicad {

PinPermutation PermutationFromChanges(const std::vector<PadNetChange>& changes) {
    std::map<std::string, std::vector<std::string>> from, to;  // net to the pads it left / reached
    for (const PadNetChange& change : changes) {
        if (change.oldNet == change.newNet) continue;
        from[change.oldNet].push_back(change.pad);
        to[change.newNet].push_back(change.pad);
    }
    PinPermutation permutation;
    const auto leftOver = [&](const std::vector<std::string>& pads, std::size_t used) {
        for (std::size_t i = used; i < pads.size(); ++i) permutation.unmatched.push_back(pads[i]);
    };
    for (auto& [net, sources] : from) {
        std::sort(sources.begin(), sources.end(), NaturalLess);
        // This is a copy, so the sort below leaves the map's lists as they were.
        std::vector<std::string> targets = to.contains(net) ? to[net] : std::vector<std::string>{};
        std::sort(targets.begin(), targets.end(), NaturalLess);
        // For example, net GND leaves pads 3 and 10 and reaches pads 12, 2 and 7. After sorting, 3
        // moves to 2, 10 moves to 7, and 12 is unmatched.
        const std::size_t paired = std::min(sources.size(), targets.size());
        for (std::size_t i = 0; i < paired; ++i) permutation.moves[sources[i]] = targets[i];
        leftOver(sources, paired);
        leftOver(targets, paired);
    }
    // Nets that were only gained never entered the loop above, so all their pads are unmatched.
    for (const auto& [net, targets] : to)
        if (!from.contains(net)) leftOver(targets, 0);
    std::sort(permutation.unmatched.begin(), permutation.unmatched.end(), NaturalLess);
    // A pad can be listed twice, as a leftover source of its old net and a leftover target of its
    // new one, hence unique after the sort.
    permutation.unmatched.erase(
        std::unique(permutation.unmatched.begin(), permutation.unmatched.end()),
        permutation.unmatched.end());
    return permutation;
}

}  // namespace kicad
