/*
 * Builds the board's differential pairs from net names and a swap side file, and does the reverse
 * as well: it finds the side-file contents that reproduce a given set. SuffixRulePairs pairs nets
 * by name suffix. BoardPairs first checks the file against the board's nets. It then lets file
 * pairs displace suffix pairs that share a name or net, appends the file pairs and drops vetoed
 * names. DescribePairs rewrites a SwapFile's pair and veto lists so that BoardPairs gives back its
 * input.
 */
#include "kicad/swap/DifferentialPairs.h"

#include <algorithm>
#include <array>
#include <set>

#include "hostapp/design/DesignFile.h"
#include "hostapp/design/StrictJson.h"
#include "hostapp/text/Printable.h"
#include "kicad/swap/NaturalOrder.h"

namespace kicad {

namespace {

// The text must be strictly longer than the suffix, so a net named just P or + has no base and
// never pairs.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names compare through SameText; nets compare exactly.
bool SharesNameOrNet(const DifferentialPairData& a, const DifferentialPairData& b) {
    return SameText(a.name, b.name) || a.positive == b.positive || a.positive == b.negative ||
           a.negative == b.positive || a.negative == b.negative;
}

}  // namespace

std::vector<DifferentialPairData> SuffixRulePairs(const std::vector<std::string>& nets) {
    static const std::array<std::pair<std::string, std::string>, 3> kSuffixes{
        {{"_P", "_N"}, {"P", "N"}, {"+", "-"}}};
    const std::set<std::string> all(nets.begin(), nets.end());
    std::set<std::string> usedNets, usedNames;
    std::vector<DifferentialPairData> pairs;
    for (const std::string& net : nets) {
        for (const auto& [positive, negative] : kSuffixes) {
            if (!EndsWith(net, positive)) continue;
            const std::string base = net.substr(0, net.size() - positive.size());
            const std::string partner = base + negative;
            // The first suffix that ends the net decides. If the partner is missing or already
            // used, or the base name is taken, the net stays unpaired without the other suffixes
            // being tried. With nets X_P, X_N, XP and XN, X_P pairs as X, and XP is then left out
            // because its base X is taken.
            if (!all.contains(partner) || usedNets.contains(net) || usedNets.contains(partner) ||
                !usedNames.insert(Folded(base)).second)
                break;
            usedNets.insert(net);
            usedNets.insert(partner);
            pairs.push_back({base, net, partner});
            break;
        }
    }
    return pairs;
}

std::vector<DifferentialPairData> BoardPairs(const SwapFile& swap,
                                             const std::vector<std::string>& nets,
                                             const std::string& fileName) {
    using hostapp::design::DesignFileError;
    using hostapp::design::detail::PointerStep;
    const std::set<std::string> all(nets.begin(), nets.end());
    // All file pairs are checked before any pair is built, so an invalid file raises first. The
    // error locates the field by its index and key.
    for (std::size_t i = 0; i < swap.differentialPairs.size(); ++i) {
        const DifferentialPairData& pair = swap.differentialPairs[i];
        for (auto [key, net] :
             {std::pair{"positive", &pair.positive}, std::pair{"negative", &pair.negative}})
            if (!all.contains(*net))
                throw DesignFileError(
                    fileName, "/differentialPairs" + PointerStep(i) + PointerStep(key),
                    "net \"" + hostapp::text::Clipped(*net) + "\" is not on the board");
    }
    std::vector<DifferentialPairData> pairs;
    // A suffix pair survives only if no file pair shares its name or either net, so a file pair
    // named CLK replaces the rule's CLK pair.
    for (const DifferentialPairData& found : SuffixRulePairs(nets)) {
        const bool replaced =
            std::any_of(swap.differentialPairs.begin(), swap.differentialPairs.end(),
                        [&](const auto& given) { return SharesNameOrNet(found, given); });
        if (!replaced) pairs.push_back(found);
    }
    pairs.insert(pairs.end(), swap.differentialPairs.begin(), swap.differentialPairs.end());
    // Each veto must match a pair left after the earlier vetoes, so naming one pair twice in
    // vetoPairs raises on the second entry. A veto removes every pair with that name.
    for (std::size_t i = 0; i < swap.vetoPairs.size(); ++i) {
        const auto named = [&](const auto& pair) { return SameText(pair.name, swap.vetoPairs[i]); };
        if (std::none_of(pairs.begin(), pairs.end(), named))
            throw DesignFileError(fileName, "/vetoPairs" + PointerStep(i),
                                  "\"" + hostapp::text::Clipped(swap.vetoPairs[i]) +
                                      "\" names no differential pair of the board");
        std::erase_if(pairs, named);
    }
    return pairs;
}

void DescribePairs(const std::vector<DifferentialPairData>& pairs,
                   const std::vector<std::string>& nets, SwapFile& swap) {
    const std::vector<DifferentialPairData> found = SuffixRulePairs(nets);
    // Both lists are cleared first, so whatever swap held before is discarded.
    swap.differentialPairs.clear();
    swap.vetoPairs.clear();
    // A pair equal to one the suffix rule yields needs no file entry.
    for (const DifferentialPairData& pair : pairs)
        if (std::find(found.begin(), found.end(), pair) == found.end())
            swap.differentialPairs.push_back(pair);
    // A suffix pair absent from pairs must be vetoed, unless a file pair written above already
    // displaces it in BoardPairs by sharing a name or net.
    for (const DifferentialPairData& pair : found) {
        if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end()) continue;
        const bool replaced =
            std::any_of(swap.differentialPairs.begin(), swap.differentialPairs.end(),
                        [&](const auto& given) { return SharesNameOrNet(pair, given); });
        if (!replaced) swap.vetoPairs.push_back(pair.name);
    }
}

}  // namespace kicad
