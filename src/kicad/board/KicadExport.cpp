/*
 * Writes a design's edited nets back into the exact KiCad board text the design was imported from.
 * ExportBoard checks the text's digest and re-imports the same text to get the design as it was at
 * import. It then uses Pair to match every design pad, track, arc and via with its board object,
 * by id or by place. Each paired object whose net differs yields an Edit that replaces that
 * object's `(net …)` bytes with text from NetSpeller, and the edits are spliced in byte order. Pad
 * changes are also recorded, and PermutationCycles and ChangesCsv turn them into net-movement
 * lines and CSV.
 */
#include "kicad/board/KicadExport.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "kicad/board/KicadImport.h"
#include "kicad/board/SExpr.h"
#include "kicad/board/Sha256.h"

namespace kicad {

namespace design = hostapp::design;

namespace {

// Replaces boardText's bytes [begin, end) with text, and begin == end marks an insertion. Edits
// must not overlap, since ExportBoard splices them in order of begin.
struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

// The new `(net …)` in the form the object used. An object that had none takes the form of
// the board's net table.
class NetSpeller {
  public:
    // Keeps a reference to the board, so the board must outlive the speller.
    explicit NetSpeller(const KicadBoard& board) : board_(board) {}

    std::string Spell(const NetSite& site, const std::string& name) const {
        NetForm form = site.form;
        bool quoted = site.quoted;
        // An object with no `(net …)` follows the board's net table. With an empty table only the
        // name is written; otherwise number and name, quoted as the table's last net is.
        if (form == NetForm::Absent) {
            form = board_.nets.empty() ? NetForm::Name : NetForm::NumberName;
            quoted = board_.nets.empty() || board_.nets.back().quoted;
        }
        // A name that is not a plain symbol is quoted whatever form the site used, so a name with
        // spaces still reads back as one atom.
        const std::string spelled = quoted || !IsPlainSymbol(name) ? QuotedAtom(name) : name;
        switch (form) {
            case NetForm::Name:
                return "(net " + spelled + ")";
            case NetForm::Number:
                return "(net " + std::to_string(NumberOf(name)) + ")";
            // Covers NumberName, and also the form chosen for an absent site when the net table is
            // not empty.
            default:
                return "(net " + std::to_string(NumberOf(name)) + " " + spelled + ")";
        }
    }

  private:
    // The empty name, an object without a net, is numbered 0. Any other name must already be in
    // the table, because the export writes no new net entries.
    int NumberOf(const std::string& name) const {
        if (name.empty()) return 0;
        const KicadBoard::Net* net = board_.NetNamed(name);
        if (net == nullptr) {
            throw KicadError("net \"" + name +
                             "\" is not in the board's net table: add it in KiCad first");
        }
        return net->number;
    }

    const KicadBoard& board_;
};

// Each overload compares only what places an object on the board and leaves the net out, since the
// net is what the design may change. A via is matched by its position alone.
bool SamePlace(const design::PadData& a, const design::PadData& b) {
    return a.at == b.at && a.layer == b.layer;
}
bool SamePlace(const design::TrackData& a, const design::TrackData& b) {
    return a.start == b.start && a.end == b.end && a.layer == b.layer;
}
bool SamePlace(const design::ArcData& a, const design::ArcData& b) {
    return a.center == b.center && a.radius == b.radius && a.layer == b.layer;
}
bool SamePlace(const design::ViaData& a, const design::ViaData& b) {
    return a.at == b.at;
}

template <class BoardObject>
struct Pairing {
    std::vector<const BoardObject*> paired;   // one per design object
    std::vector<const BoardObject*> leftOut;  // board objects the design lacks, in file order
};

// Pairs each design object with the board object it was imported from: by id where the
// design has one, otherwise by file order and place: the next board object, from the last one
// paired on, that is where the design has it. Board objects the design lacks were left out on
// import (--unroute); a design object the board lacks is refused.
template <class DesignObject, class BoardObject>
Pairing<BoardObject> Pair(const std::vector<const DesignObject*>& objects,
                          const std::vector<const BoardObject*>& boardObjects,
                          const std::vector<const DesignObject*>& imported, const char* what) {
    // An id met twice is marked SIZE_MAX, so a design object carrying it falls back to pairing by
    // place instead of taking one of the duplicates.
    std::unordered_map<std::string, std::size_t> byId;
    for (std::size_t i = 0; i < boardObjects.size(); ++i) {
        const std::string& id = boardObjects[i]->id;
        if (!id.empty() && !byId.emplace(id, i).second) byId[id] = SIZE_MAX;  // not unique
    }
    Pairing<BoardObject> pairing;
    std::vector<bool> used(boardObjects.size(), false);
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // boardObjects.size() stands for not found and fails the place check below.
        std::size_t index = boardObjects.size();
        const auto it = objects[i]->id.empty() ? byId.end() : byId.find(objects[i]->id);
        if (it != byId.end() && it->second != SIZE_MAX) {
            index = it->second;
        } else if (!objects[i]->id.empty() && it == byId.end()) {
            throw KicadError(std::string("the board has no ") + what + " with id \"" +
                             objects[i]->id + "\"");
        } else {
            // imported[k] is the design's copy of boardObjects[k], so both vectors must have the
            // same length and order. The search starts after the last pairing, so objects kept in
            // file order pair one to one even when two sit at the same place.
            for (std::size_t k = cursor; k < boardObjects.size(); ++k) {
                if (!used[k] && SamePlace(*objects[i], *imported[k])) {
                    index = k;
                    break;
                }
            }
        }
        // This is checked for id matches too, so an object moved in the design is refused rather
        // than written into the board object it came from.
        if (index >= boardObjects.size() || !SamePlace(*objects[i], *imported[index])) {
            throw KicadError(
                std::string("the design's ") + what + " " + std::to_string(i) +
                " is not where the board has it: was the design imported from this board?");
        }
        if (used[index]) {
            throw KicadError(std::string("two of the design's ") + what + "s are one on the board");
        }
        used[index] = true;
        // Example: with board objects at places P, Q, P and a design holding P, P, the first pairs
        // with index 0 and moves the cursor to 1, so the second pairs with index 2.
        cursor = index + 1;
        pairing.paired.push_back(boardObjects[index]);
    }
    for (std::size_t k = 0; k < boardObjects.size(); ++k)
        if (!used[k]) pairing.leftOut.push_back(boardObjects[k]);
    return pairing;
}

template <class T>
std::vector<const T*> Pointers(const std::vector<T>& objects) {
    // The pointers point into objects, so that vector must stay alive and unresized while they are
    // used.
    std::vector<const T*> pointers;
    for (const T& object : objects) pointers.push_back(&object);
    return pointers;
}

bool Inside(const std::vector<Xy>& polygon, Xy point) {
    bool inside = false;
    // Uses the even-odd rule: a ray from the point toward +x flips inside at each edge it crosses.
    // j starts at the last vertex so the closing edge is tested. An empty polygon runs no
    // iterations and gives false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Xy& a = polygon[i];
        const Xy& b = polygon[j];
        // The first test makes the edge straddle point.y, so b.y - a.y in the division is never
        // zero.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool Touches(const BoardZone& zone, const BoardPad& pad) {
    // A pad on kMultiLayer counts as being on every layer.
    const auto onLayer = [&pad](int layer) {
        return pad.layer == kMultiLayer || pad.layer == layer;
    };
    // Only the pad's centre is tested. It must lie in a fill on the pad's layer or, failing that,
    // in the zone's outline on one of the zone's layers.
    for (const ZoneFill& fill : zone.fills)
        if (onLayer(fill.layer) && Inside(fill.points, pad.at)) return true;
    return std::any_of(zone.layers.begin(), zone.layers.end(), onLayer) &&
           zone.outline.size() >= 3 && Inside(zone.outline, pad.at);
}

// Copper left out of the design keeps its bytes, so its net: where that net left a pad, the
// copper now runs to a pad of another net, and only the user can re-route it.
void WarnAboutLeftOutCopper(ExportedBoard& result) {
    // std::map keeps the warnings in net-name order. Example: R1 pad 2 and R2 pad 1 both losing
    // net "A" give "R1-2, R2-1".
    std::map<std::string, std::string> movedFrom;  // old net to the pads it left
    for (const PadNetChange& change : result.changes) {
        std::string& pads = movedFrom[change.oldNet];
        pads += (pads.empty() ? "" : ", ") + change.reference + "-" + change.pad;
    }
    for (const auto& [net, count] : result.leftOutCopper) {
        const auto it = movedFrom.find(net);
        // Left-out copper with no net, or on a net that no pad left, is not reported.
        if (net.empty() || it == movedFrom.end()) continue;
        result.warnings.push_back(std::to_string(count) + " tracks, arcs and vias left out of " +
                                  "the design keep net \"" + net + "\", which pad " + it->second +
                                  " no longer carries: delete them and re-route in KiCad");
    }
}

}  // namespace

ExportedBoard ExportBoard(const design::DesignData& data, std::string_view boardText) {
    if (!data.source || data.source->kind != "kicad")
        throw KicadError("the design was not imported from a KiCad board");
    if (!data.board) throw KicadError("the design has no board");
    // The digest must match the text the design came from, because every NetSite's byte offsets
    // point into that text.
    if (Sha256Hex(boardText) != data.source->sha256) {
        throw StaleBoardError(
            "the board changed since the design was imported from it (SHA-256 "
            "differs from the design's source): import it again");
    }
    const KicadBoard board = ReadKicadBoard(boardText);
    // Importing the same text again rebuilds the design as it was at import, with objects in board
    // order. SamePlace compares the edited design against this copy.
    const ImportedDesign imported = ImportBoard(boardText, data.source->file);
    const design::BoardData& before = *imported.design.board;
    const design::BoardData& after = *data.board;

    // Pads across all components, in order; components pair by place.
    if (after.components.size() != before.components.size())
        throw KicadError("the design's components are not the board's footprints");
    std::vector<const design::PadData*> pads, importedPads;
    std::vector<const BoardPad*> boardPads;
    std::vector<std::string> references;
    // before and after components are indexed by footprint. This relies on import making one
    // component per footprint in board order, and on the size check above. IsCopperPad is the
    // filter import used, so boardPads and importedPads stay aligned.
    for (std::size_t c = 0; c < board.footprints.size(); ++c) {
        for (const BoardPad& pad : board.footprints[c].pads)
            if (IsCopperPad(pad)) boardPads.push_back(&pad);
        for (const auto& pad : before.components[c].pads) importedPads.push_back(&pad);
        for (const auto& pad : after.components[c].pads) {
            pads.push_back(&pad);
            references.push_back(after.components[c].designator);
        }
    }
    const auto pairing = Pair(pads, boardPads, importedPads, "pad");
    // Only copper may be left out of the design. A board pad left unpaired means the design's pads
    // are not the board's.
    if (!pairing.leftOut.empty()) {
        throw KicadError("the design has " + std::to_string(pads.size()) + " pads, the board " +
                         std::to_string(boardPads.size()));
    }
    const auto& pairedPads = pairing.paired;
    const auto pairedTracks =
        Pair(Pointers(after.tracks), Pointers(board.tracks), Pointers(before.tracks), "track");
    const auto pairedArcs =
        Pair(Pointers(after.arcs), Pointers(board.arcs), Pointers(before.arcs), "arc");
    const auto pairedVias =
        Pair(Pointers(after.vias), Pointers(board.vias), Pointers(before.vias), "via");

    ExportedBoard result;
    const NetSpeller speller(board);
    std::vector<Edit> edits;
    std::vector<const BoardPad*> changedPads;
    // changedPads is kept parallel to result.changes, so the zone check below can name each change
    // by the same index.
    for (std::size_t i = 0; i < pads.size(); ++i) {
        const NetSite& site = pairedPads[i]->net;
        // Nets compare by name. An unchanged object gets no edit and keeps its bytes, however its
        // net is spelled.
        if (pads[i]->net == site.name) continue;
        edits.push_back({site.begin, site.end, speller.Spell(site, pads[i]->net)});
        result.changes.push_back({references[i], pads[i]->name, site.name, pads[i]->net});
        changedPads.push_back(pairedPads[i]);
    }
    // Left-out objects are only counted under their board net and are never edited. objects and
    // pairing.paired are aligned by index, as Pair built them.
    const auto copper = [&](const auto& objects, const auto& pairing) {
        for (const auto* leftOut : pairing.leftOut) ++result.leftOutCopper[leftOut->net.name];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const NetSite& site = pairing.paired[i]->net;
            if (objects[i].net == site.name) continue;
            edits.push_back({site.begin, site.end, speller.Spell(site, objects[i].net)});
            ++result.copperChanges;
        }
    };
    copper(after.tracks, pairedTracks);
    copper(after.arcs, pairedArcs);
    copper(after.vias, pairedVias);

    WarnAboutLeftOutCopper(result);
    // Zones are never edited. Each zone touching a changed pad gives one warning for each such
    // pad, whatever the zone's net.
    for (const BoardZone& zone : board.zones) {
        for (std::size_t i = 0; i < changedPads.size(); ++i) {
            if (!Touches(zone, *changedPads[i])) continue;
            result.warnings.push_back("zone on net \"" + zone.net + "\" touches changed pad " +
                                      result.changes[i].reference + "-" + result.changes[i].pad +
                                      ": left as it is; refill the zones in KiCad");
        }
    }

    // The splice below needs the edits sorted by begin and not overlapping.
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::size_t from = 0;
    for (const Edit& edit : edits) {
        // Copies the untouched bytes between the end of the previous edit and the start of this
        // one.
        result.text.append(boardText.substr(from, edit.begin - from));
        // An object without a net gets one just inside its closing parenthesis.
        result.text += edit.begin == edit.end ? " " + edit.text : edit.text;
        from = edit.end;
    }
    // Appends the bytes after the last edit, or the whole text when nothing changed.
    result.text.append(boardText.substr(from));
    return result;
}

std::vector<std::string> PermutationCycles(const std::vector<PadNetChange>& changes) {
    // Groups changes by component, keeping the components in the order they first appear in
    // changes.
    std::map<std::string, std::vector<std::size_t>> byReference;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        auto& list = byReference[changes[i].reference];
        if (list.empty()) order.push_back(changes[i].reference);
        list.push_back(i);
    }
    std::vector<std::string> lines;
    for (const std::string& reference : order) {
        const std::vector<std::size_t>& members = byReference[reference];
        // next[a] = the pad that took pad a's old net; each pad is taken once.
        std::map<std::size_t, std::size_t> next;
        std::set<std::size_t> taken, hasPrevious;
        for (std::size_t a : members) {
            for (std::size_t b : members) {
                // Links a to the first untaken pad whose new net is a's old net. Taking each pad
                // only once gives every pad at most one predecessor, so the links form separate
                // chains and cycles. Example: pad 12 from A to B and pad 14 from B to A link 12 to
                // 14 and 14 to 12.
                if (taken.count(b) == 0 && changes[b].newNet == changes[a].oldNet) {
                    next[a] = b;
                    taken.insert(b);
                    hasPrevious.insert(b);
                    break;
                }
            }
        }
        std::set<std::size_t> done;
        const auto walk = [&](std::size_t start) {
            std::string line = reference + ": " + changes[start].pad;
            std::size_t at = start;
            done.insert(at);
            while (next.count(at) != 0) {
                at = next[at];
                line += " -> " + changes[at].pad;
                // Reaching a pad already walked closes a cycle, and that pad is printed once more,
                // as in "12 -> 14 -> 12".
                if (done.count(at) != 0) break;
                done.insert(at);
            }
            lines.push_back(line);
        };
        // A pad with no predecessor got its new net from outside the component's changed pads, so
        // it starts a chain. Example: pad 1 from A to B and pad 2 from C to A give "U1: 1 -> 2".
        for (std::size_t a : members)
            if (hasPrevious.count(a) == 0) walk(a);  // chains first
        for (std::size_t a : members)
            if (done.count(a) == 0) walk(a);  // then the cycles
    }
    return lines;
}

namespace {

std::string CsvField(const std::string& text) {
    // Only fields with a comma, a quote, CR or LF are wrapped, each quote doubled: a"b becomes
    // "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string ChangesCsv(const std::vector<PadNetChange>& changes) {
    // The header comes first, then one line per change in the order given.
    std::string csv = "reference,pad,old_net,new_net\n";
    for (const PadNetChange& change : changes) {
        csv += CsvField(change.reference) + "," + CsvField(change.pad) + "," +
               CsvField(change.oldNet) + "," + CsvField(change.newNet) + "\n";
    }
    return csv;
}

}  // namespace kicad
