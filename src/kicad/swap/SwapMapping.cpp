/*
 * Puts a SwapFile onto a DesignData and reads one back from it. ApplySwapFile works on a copy. It
 * clears all swap flags and pin attributes and resolves each side-file component to one footprint.
 * A ComponentMapper then checks that component's pads and pair names and writes group ids onto the
 * pins of the schematic entries that share the footprint's unique id, giving units sub-parts of
 * their own where needed. SwapFileFromDesign follows the same links back and turns the trimmed pin
 * attributes into groups again. Both find a footprint's entries through EntriesOf, which matches
 * unique ids ignoring case across all sheets.
 */
#include "kicad/swap/SwapMapping.h"

#include <algorithm>
#include <map>
#include <set>

#include "hostapp/design/DesignFile.h"
#include "hostapp/design/StrictJson.h"
#include "hostapp/text/Printable.h"
#include "kicad/swap/DifferentialPairs.h"
#include "kicad/swap/NaturalOrder.h"

namespace kicad {

namespace {

using hostapp::design::BoardComponentData;
using hostapp::design::DesignData;
using hostapp::design::DesignFileError;
using hostapp::design::PadData;
using hostapp::design::SchComponentData;
using hostapp::design::SchPinData;
using hostapp::design::detail::PointerStep;

std::string Quoted(const std::string& text) {
    return "\"" + hostapp::text::Clipped(text) + "\"";
}

// One placed sub-part of a component: its sheet and its place there.
struct EntryAt {
    // Indices into design.schematics and its components. They go stale when entries are erased,
    // which is why SeparateUnits recomputes them.
    std::size_t sheet;
    std::size_t entry;
    friend bool operator==(const EntryAt&, const EntryAt&) = default;
};

// A component with no unique id gets no entries, so it never receives or yields pin attributes.
// Otherwise every entry on every sheet with the same id, ignoring case, is listed in sheet order,
// then entry order.
std::vector<EntryAt> EntriesOf(const DesignData& design, const BoardComponentData& component) {
    std::vector<EntryAt> entries;
    if (component.uniqueId.empty()) return entries;
    for (std::size_t s = 0; s < design.schematics.size(); ++s)
        for (std::size_t e = 0; e < design.schematics[s].components.size(); ++e)
            if (SameText(design.schematics[s].components[e].uniqueId, component.uniqueId))
                entries.push_back({s, e});
    return entries;
}

SchComponentData& At(DesignData& design, EntryAt at) {
    return design.schematics[at.sheet].components[at.entry];
}

// Returns the first pin whose designator matches ignoring case, searching the entries in their
// order, and stores its entry in where when asked; nullptr when none matches.
SchPinData* FindPin(DesignData& design, const std::vector<EntryAt>& entries, const std::string& pad,
                    EntryAt* where = nullptr) {
    for (EntryAt at : entries)
        for (SchPinData& pin : At(design, at).pins)
            if (SameText(pin.designator, pad)) {
                if (where) *where = at;
                return &pin;
            }
    return nullptr;
}

// Resolves one side-file component and checks its pad numbers against the footprint.
class ComponentMapper {
  public:
    ComponentMapper(DesignData& design, const SwapComponent& swap, BoardComponentData& board,
                    std::string path, std::string fileName)
        : design_(design),
          swap_(swap),
          board_(board),
          path_(std::move(path)),
          fileName_(std::move(fileName)) {}

    // The board flags are set first. Every pad number and pair name is then checked before any
    // schematic pin or entry is touched, so failures carry the side file's own paths; only after
    // that are missing pins created, units separated and ids written.
    void Apply(const std::vector<hostapp::design::DifferentialPairData>& pairs) {
        board_.pinSwap = swap_.pinSwap;
        board_.partSwap = swap_.partSwap;
        std::vector<std::pair<std::string, std::string>> pinIds, pairIds;  // pad, group id
        // Pad() returns the board's own spelling, so a side-file "a1" is stored as the footprint's
        // "A1".
        for (const auto& [id, pads] : swap_.pinGroups)
            for (std::size_t i = 0; i < pads.size(); ++i)
                pinIds.emplace_back(Pad(pads[i], Where("pinGroups", id, i)).name, id);
        std::vector<std::pair<std::string, std::vector<std::string>>> units;  // group id, pads
        for (const auto& [id, groupUnits] : swap_.partGroups)
            for (std::size_t u = 0; u < groupUnits.size(); ++u) {
                std::vector<std::string> pads;
                for (std::size_t i = 0; i < groupUnits[u].size(); ++i)
                    pads.push_back(
                        Pad(groupUnits[u][i], Where("partGroups", id, u) + PointerStep(i)).name);
                units.emplace_back(id, std::move(pads));
            }
        for (const auto& [id, names] : swap_.pairGroups)
            for (std::size_t i = 0; i < names.size(); ++i) {
                const std::string where = Where("pairGroups", id, i);
                const auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) {
                    return SameText(p.name, names[i]);
                });
                if (pair == pairs.end())
                    Fail(where, Quoted(names[i]) + " names no differential pair of the board");
                bool any = false;
                // Every pad on either net of the named pair joins the group; if the pair's nets
                // touch no pad of this footprint, that is an error.
                for (const PadData& pad : board_.pads)
                    if (!pad.net.empty() &&
                        (pad.net == pair->positive || pad.net == pair->negative)) {
                        pairIds.emplace_back(pad.name, id);
                        any = true;
                    }
                if (!any)
                    Fail(where,
                         swap_.reference + " has no pad on the nets of pair " + Quoted(pair->name));
            }
        // Flags alone need no schematic symbol, so a component without groups returns here even
        // when it has no entries.
        if (pinIds.empty() && units.empty() && pairIds.empty()) return;
        entries_ = EntriesOf(design_, board_);
        if (entries_.empty())
            Fail(path_, swap_.reference + " has no schematic symbol to hold its swap groups");
        // Every named pad needs a pin before SeparateUnits runs and before the ids are written,
        // since both dereference what FindPin returns.
        for (const auto& list : {pinIds, pairIds})
            for (const auto& [pad, id] : list) EnsurePin(pad);
        for (const auto& unit : units)
            for (const std::string& pad : unit.second) EnsurePin(pad);
        SeparateUnits(units);
        // Runs after SeparateUnits, so FindPin searches the rebuilt entries_.
        for (const auto& [pad, id] : pinIds) FindPin(design_, entries_, pad)->pinSwap = id;
        for (const auto& [pad, id] : pairIds) FindPin(design_, entries_, pad)->pairSwap = id;
        for (const auto& [id, pads] : units)
            for (std::size_t i = 0; i < pads.size(); ++i) {
                SchPinData* pin = FindPin(design_, entries_, pads[i]);
                pin->partSwap = id;
                // The sequence is the 1-based place of the pad in its unit, so the unit {"3", "1"}
                // gives pad 3 sequence "1" and pad 1 sequence "2".
                pin->sequence = std::to_string(i + 1);
            }
    }

  private:
    [[noreturn]] void Fail(const std::string& where, const std::string& reason) const {
        throw DesignFileError(fileName_, where, reason);
    }

    std::string Where(const char* kind, const std::string& id, std::size_t index) const {
        return path_ + PointerStep(kind) + PointerStep(id) + PointerStep(index);
    }

    // An exact match wins over a case-insensitive one, so when pads "a" and "A" both exist, the
    // spelling given picks the pad.
    const PadData& Pad(const std::string& number, const std::string& where) const {
        for (const PadData& pad : board_.pads)
            if (pad.name == number) return pad;
        for (const PadData& pad : board_.pads)
            if (SameText(pad.name, number)) return pad;
        Fail(where, swap_.reference + " has no pad " + Quoted(number));
    }

    void EnsurePin(const std::string& pad) {
        if (FindPin(design_, entries_, pad)) return;
        SchPinData pin;
        pin.designator = pad;
        // The new pin takes the net of the footprint pad and goes into the first entry. path_ is
        // only the error path here, since Apply has already checked every pad.
        pin.net = Pad(pad, path_).net;
        At(design_, entries_.front()).pins.push_back(std::move(pin));
    }

    // The plug-in exchanges sub-parts, so every unit must be a sub-part holding no pin of another
    // unit. Units that are not get a sub-part of their own, next to where their first pin was.
    void SeparateUnits(const std::vector<std::pair<std::string, std::vector<std::string>>>& units) {
        std::map<std::string, std::size_t> unitOfPad;
        for (std::size_t u = 0; u < units.size(); ++u)
            for (const std::string& pad : units[u].second) unitOfPad[Folded(pad)] = u;
        std::vector<std::vector<EntryAt>> entriesOfUnit(units.size());
        std::map<std::pair<std::size_t, std::size_t>, std::set<std::size_t>> unitsOfEntry;
        // Records, for each unit, the distinct entries its pins sit in, and for each entry, the
        // units with pins there.
        for (std::size_t u = 0; u < units.size(); ++u)
            for (const std::string& pad : units[u].second) {
                EntryAt at{};
                FindPin(design_, entries_, pad, &at);
                if (std::find(entriesOfUnit[u].begin(), entriesOfUnit[u].end(), at) ==
                    entriesOfUnit[u].end())
                    entriesOfUnit[u].push_back(at);
                unitsOfEntry[{at.sheet, at.entry}].insert(u);
            }
        std::vector<std::size_t> moving;
        // A unit moves when its pins span more than one entry, or when its one entry also holds
        // pins of another unit; pins in no unit do not count. Units {1,2} and {3,4} all in one
        // entry both move, each into its own copy.
        for (std::size_t u = 0; u < units.size(); ++u)
            if (entriesOfUnit[u].size() > 1 ||
                unitsOfEntry[{entriesOfUnit[u][0].sheet, entriesOfUnit[u][0].entry}].size() > 1)
                moving.push_back(u);
        if (moving.empty()) return;
        // New sub-parts first (copies of the entry the unit's first pin sat in), then the moved
        // pins leave their old entries; entries left empty go.
        std::vector<std::pair<std::size_t, SchComponentData>> added;  // sheet, entry
        std::set<std::string> moved;
        // Each copy keeps every other field of the entry holding the unit's first pin and takes
        // the unit's pins in unit order, all copied before any pin is erased.
        for (std::size_t u : moving) {
            EntryAt first = entriesOfUnit[u][0];
            SchComponentData entry = At(design_, first);
            entry.pins.clear();
            for (const std::string& pad : units[u].second) {
                entry.pins.push_back(*FindPin(design_, entries_, pad));
                moved.insert(Folded(pad));
            }
            added.emplace_back(first.sheet, std::move(entry));
        }
        std::set<std::pair<std::size_t, std::size_t>> emptied;
        for (EntryAt at : entries_) {
            auto& pins = At(design_, at).pins;
            const std::size_t before = pins.size();
            std::erase_if(pins, [&](const SchPinData& pin) {
                return moved.contains(Folded(pin.designator));
            });
            // The check before != 0 keeps an entry that already had no pins from being counted as
            // emptied by this step.
            if (before != 0 && pins.empty()) emptied.insert({at.sheet, at.entry});
        }
        for (std::size_t s = 0; s < design_.schematics.size(); ++s) {
            auto& components = design_.schematics[s].components;
            // Erasing from the back keeps the lower indices in emptied valid while entries go.
            for (std::size_t e = components.size(); e-- > 0;)
                if (emptied.contains({s, e}))
                    components.erase(components.begin() + static_cast<std::ptrdiff_t>(e));
        }
        // The copies go at the end of their sheet's list after the erasures, so the indices used
        // above stay correct.
        for (auto& [sheet, entry] : added)
            design_.schematics[sheet].components.push_back(std::move(entry));
        // The entries are found again and numbered in sheet, then entry order: with three entries,
        // parts 1, 2 and 3, each with partCount 3.
        entries_ = EntriesOf(design_, board_);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            At(design_, entries_[i]).part = static_cast<int>(i + 1);
            At(design_, entries_[i]).partCount = static_cast<int>(entries_.size());
        }
    }

    DesignData& design_;
    const SwapComponent& swap_;
    BoardComponentData& board_;
    std::string path_;
    std::string fileName_;
    std::vector<EntryAt> entries_;
};

// Resets every footprint flag and every pin attribute on every sheet, so footprints the file does
// not name end with no configuration.
void ClearConfiguration(DesignData& design) {
    for (BoardComponentData& component : design.board->components)
        component.pinSwap = component.partSwap = false;
    for (auto& sheet : design.schematics)
        for (SchComponentData& component : sheet.components)
            for (SchPinData& pin : component.pins)
                pin.pinSwap = pin.partSwap = pin.sequence = pin.pairSwap = "";
}

// A given path must match a footprint's unique id exactly. When that fails, or there is no path,
// the reference is matched ignoring case against the designators.
BoardComponentData& Resolve(DesignData& design, const SwapComponent& swap, const std::string& path,
                            const std::string& fileName) {
    auto& components = design.board->components;
    if (!swap.path.empty())
        for (BoardComponentData& component : components)
            if (component.uniqueId == swap.path) return component;
    for (BoardComponentData& component : components)
        if (SameText(component.designator, swap.reference)) return component;
    std::string reason = "no footprint with reference " + Quoted(swap.reference);
    if (!swap.path.empty()) reason += " or path " + Quoted(swap.path);
    throw DesignFileError(fileName, path, reason);
}

// The plug-in's reading of an attribute: blanks and control characters trimmed; for all but
// the pin swap id "0" is no group.
std::string Normalised(const std::string& value, bool zeroIsEmpty) {
    // Trims bytes up to the space at both ends, the same set CheckId refuses at the edges of ids;
    // " 0 " gives "" when zeroIsEmpty and "0" otherwise.
    std::size_t begin = 0, end = value.size();
    while (begin < end && static_cast<unsigned char>(value[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(value[end - 1]) <= ' ') --end;
    std::string text = value.substr(begin, end - begin);
    return zeroIsEmpty && text == "0" ? "" : text;
}

// Finds the entry with exactly this id or appends an empty one, so ids keep the order in which
// they are first met.
template <class Value>
Value& Entry(std::vector<std::pair<std::string, Value>>& named, const std::string& id) {
    for (auto& [name, value] : named)
        if (name == id) return value;
    return named.emplace_back(id, Value{}).second;
}

}  // namespace

void ApplySwapFile(const SwapFile& swap, DesignData& original, const std::string& fileName) {
    // All work happens on a copy that replaces original only at the end, so any DesignFileError
    // leaves the caller's design as it was.
    if (!original.board) throw DesignFileError(fileName, "", "the design has no board");
    DesignData design = original;
    // The board's pairs are settled before ClearConfiguration. Pair groups are checked against
    // them, and they replace both the board's and the project's pair lists.
    const auto pairs = BoardPairs(swap, design.board->nets, fileName);
    ClearConfiguration(design);
    std::map<const BoardComponentData*, std::string> claimed;
    for (const SwapComponent& component : swap.components) {
        const std::string path = "/components" + PointerStep(component.reference);
        BoardComponentData& board = Resolve(design, component, path, fileName);
        // Keyed by address in the copy, so two side-file components resolving to one footprint,
        // say one by path and one by reference, fail with both paths named.
        if (const auto [it, fresh] = claimed.emplace(&board, path); !fresh)
            throw DesignFileError(fileName, path,
                                  "names footprint " + Quoted(board.designator) + " again, as " +
                                      it->second + " does");
        ComponentMapper(design, component, board, path, fileName).Apply(pairs);
    }
    design.board->differentialPairs = pairs;
    if (design.project) design.project->differentialPairs = pairs;
    original = std::move(design);
}

SwapFile SwapFileFromDesign(const DesignData& design) {
    SwapFile swap;
    if (!design.board) return swap;
    const auto& pairs = design.board->differentialPairs;
    DescribePairs(pairs, design.board->nets, swap);
    for (const BoardComponentData& board : design.board->components) {
        SwapComponent component;
        component.reference = board.designator;
        component.path = board.uniqueId;
        component.pinSwap = board.pinSwap;
        component.partSwap = board.partSwap;
        // Looks the pad up ignoring case, so the pad number written is the footprint's spelling; a
        // pin without a pad keeps its own designator and net.
        const auto padOf = [&](const SchPinData& pin) -> const PadData* {
            for (const PadData& pad : board.pads)
                if (SameText(pad.name, pin.designator)) return &pad;
            return nullptr;
        };
        for (EntryAt at : EntriesOf(design, board)) {
            const SchComponentData& entry = design.schematics[at.sheet].components[at.entry];
            // Units are gathered per entry, so one part id used in two entries becomes two units
            // of that group, while pins of one entry sharing an id form one unit.
            std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>
                units;
            for (const SchPinData& pin : entry.pins) {
                const PadData* pad = padOf(pin);
                const std::string name = pad ? pad->name : pin.designator;
                if (const std::string id = Normalised(pin.pinSwap, false); !id.empty())
                    Entry(component.pinGroups, id).push_back(name);
                // The sequence is read with zeroIsEmpty true, so "0" counts as no sequence.
                if (const std::string id = Normalised(pin.partSwap, true); !id.empty())
                    Entry(units, id).emplace_back(Normalised(pin.sequence, true), name);
                const std::string net = pad ? pad->net : pin.net;
                const std::string id = Normalised(pin.pairSwap, true);
                if (id.empty() || net.empty()) continue;
                // The pair group gets every board pair that has this net on either side, each name
                // once.
                for (const auto& pair : pairs) {
                    if (pair.positive != net && pair.negative != net) continue;
                    auto& names = Entry(component.pairGroups, id);
                    if (std::find(names.begin(), names.end(), pair.name) == names.end())
                        names.push_back(pair.name);
                }
            }
            for (auto& [id, unit] : units) {
                // Pins without a sequence id follow the numbered ones, in pin order.
                std::stable_sort(unit.begin(), unit.end(), [](const auto& a, const auto& b) {
                    // Sequences compare naturally and the sort is stable, so sequences "10", ""
                    // and "2" put the pins in the order "2", "10", then the one without.
                    if (a.first.empty() != b.first.empty()) return b.first.empty();
                    return NaturalLess(a.first, b.first);
                });
                std::vector<std::string> pads;
                for (const auto& [sequence, pad] : unit) pads.push_back(pad);
                Entry(component.partGroups, id).push_back(std::move(pads));
            }
        }
        // Only footprints with a flag or a group are listed, so an unconfigured board yields no
        // components.
        if (component.pinSwap || component.partSwap || !component.pinGroups.empty() ||
            !component.partGroups.empty() || !component.pairGroups.empty())
            swap.components.push_back(std::move(component));
    }
    return swap;
}

}  // namespace kicad
