/*
 * Reads the S-expression text of a KiCad board into a KicadBoard. The text is parsed once, the
 * root's net table is read first, and a Reader then turns each footprint, segment, arc, via and
 * zone list into its record. Helpers fetch numbers, points, angles and texts from named sub-lists.
 * When a required value is missing or malformed, they raise KicadError prefixed with the byte
 * offset of the list. Each net reference keeps its byte span and spelling, and the Number form is
 * resolved through the net table read earlier.
 */
#include "kicad/board/KicadBoard.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

#include "kicad/board/SExpr.h"

namespace kicad {

namespace {

// Error prefix giving the byte offset where the node's list starts, e.g. "byte 120: ".
std::string Where(const SNode& node) {
    return "byte " + std::to_string(node.begin) + ": ";
}

// Accepts only text that from_chars reads completely as a finite number: "1.5" passes, while
// "1.5mm", "+1", an empty atom or "nan" raise KicadError.
double Number(const SNode& list, std::size_t index) {
    const std::string_view text = list.Atom(index);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        throw KicadError(Where(list) + "expected a number in (" + std::string(list.Head()) +
                         " …), found \"" + std::string(text) + "\"");
    }
    return value;
}

// True only for a non-empty run of ASCII digits, so "(net 3)" is read as a number reference and
// "(net -1)" as a name.
bool IsWhole(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// A missing optional point reads as (0, 0); a present one needs numbers in its first two places.
Xy PointOf(const SNode& owner, std::string_view head, bool required = true) {
    const SNode* node = owner.Find(head);
    if (node == nullptr) {
        if (!required) return {};
        throw KicadError(Where(owner) + "(" + std::string(owner.Head()) + " …) has no (" +
                         std::string(head) + " …)");
    }
    return {Number(*node, 1), Number(*node, 2)};
}

// The angle is the optional fourth item of (at x y angle); without it, or without (at), the angle
// is 0.
double AngleOf(const SNode& owner) {
    const SNode* at = owner.Find("at");
    return at != nullptr && at->items.size() > 3 ? Number(*at, 3) : 0.0;
}

double LengthOf(const SNode& owner, std::string_view head) {
    const SNode* node = owner.Find(head);
    return node != nullptr ? Number(*node, 1) : 0.0;
}

std::string TextOf(const SNode& owner, std::string_view head, std::size_t index = 1) {
    const SNode* node = owner.Find(head);
    return node != nullptr ? std::string(node->Atom(index)) : std::string();
}

// KiCad 6 and later call it uuid, KiCad 5 tstamp.
std::string IdOf(const SNode& owner) {
    std::string id = TextOf(owner, "uuid");
    return id.empty() ? TextOf(owner, "tstamp") : id;
}

// Tracks and arcs must lie on one signal layer: an unknown name (0) or an all-copper name such as
// "*.Cu" is an error.
int SignalLayerOf(const SNode& owner) {
    const std::string name = TextOf(owner, "layer");
    const int layer = CopperLayer(name);
    if (layer == 0 || layer == kMultiLayer) {
        throw KicadError(Where(owner) + "(" + std::string(owner.Head()) +
                         " …) is not on a copper layer: \"" + name + "\"");
    }
    return layer;
}

class Reader {
  public:
    explicit Reader(KicadBoard& board) : board_(board) {}

    NetSite Net(const SNode& owner) const {
        NetSite site;
        const SNode* net = owner.Find("net");
        if (net == nullptr) {
            site.begin = site.end = owner.end - 1;  // before the owner's ')'
            return site;
        }
        site.begin = net->begin;
        site.end = net->end;
        // With three or more items, the list holds a number and then a name: (net 3 "GND") gives
        // number 3, name GND, quoted true.
        if (net->items.size() >= 3) {
            site.form = NetForm::NumberName;
            site.number = static_cast<int>(Number(*net, 1));
            site.name = std::string(net->Atom(2));
            site.quoted = !net->IsSymbolAt(2);
        } else if (net->items.size() == 2 && net->IsSymbolAt(1) && IsWhole(net->Atom(1))) {
            site.form = NetForm::Number;
            site.number = static_cast<int>(Number(*net, 1));
            const auto it = std::find_if(board_.nets.begin(), board_.nets.end(),
                                         [&](const auto& n) { return n.number == site.number; });
            if (it == board_.nets.end()) {
                throw KicadError(Where(*net) + "net " + std::to_string(site.number) +
                                 " is not in the board's net table");
            }
            site.name = it->name;
        } else if (net->items.size() == 2) {
            site.form = NetForm::Name;
            site.name = std::string(net->Atom(1));
            site.quoted = !net->IsSymbolAt(1);
        } else {
            throw KicadError(Where(*net) + "(net) names no net");
        }
        return site;
    }

    BoardPad Pad(const SNode& node, const BoardFootprint& footprint) const {
        BoardPad pad;
        pad.number = std::string(node.Atom(1));
        pad.type = std::string(node.Atom(2));
        pad.shape = std::string(node.Atom(3));
        pad.local = PointOf(node, "at");
        pad.angle = AngleOf(node);
        // The board position uses footprint.at and footprint.angle, which Footprint sets before it
        // reads the pads.
        pad.at = PlaceOnBoard(pad.local, footprint.at, footprint.angle);
        pad.size = PointOf(node, "size", false);
        pad.layer = PadLayer(node, pad.type);
        pad.net = Net(node);
        pad.id = IdOf(node);
        pad.pinFunction = TextOf(node, "pinfunction");
        pad.pinType = TextOf(node, "pintype");
        return pad;
    }

    BoardFootprint Footprint(const SNode& node) const {
        BoardFootprint footprint;
        footprint.libraryId = std::string(node.Atom(1));
        footprint.id = IdOf(node);
        footprint.at = PointOf(node, "at");
        footprint.angle = AngleOf(node);
        footprint.back = TextOf(node, "layer") == "B.Cu";
        footprint.path = TextOf(node, "path");
        // KiCad 8 and later keep the reference as a property, earlier versions as a text.
        for (const SNode* property : node.FindAll("property")) {
            if (property->Atom(1) == "Reference") footprint.reference = property->Atom(2);
            if (property->Atom(1) == "Value") footprint.value = property->Atom(2);
        }
        // Old-style texts only fill what no property supplied, so a property wins when both are
        // present.
        for (const SNode* text : node.FindAll("fp_text")) {
            if (text->Atom(1) == "reference" && footprint.reference.empty())
                footprint.reference = text->Atom(2);
            if (text->Atom(1) == "value" && footprint.value.empty())
                footprint.value = text->Atom(2);
        }
        // Any "Lib:" prefix is dropped. With no colon, find gives npos, and npos + 1 wraps to 0,
        // which keeps the whole name, so "Lib:NetTie-2" and "NetTie-2" both mark a net tie.
        const std::string_view name = footprint.libraryId;
        const std::string_view shortName = name.substr(name.find(':') + 1);
        footprint.netTie =
            node.Find("net_tie_pad_groups") != nullptr || shortName.substr(0, 6) == "NetTie";
        for (const SNode* pad : node.FindAll("pad")) footprint.pads.push_back(Pad(*pad, footprint));
        return footprint;
    }

    BoardTrack Track(const SNode& node) const {
        return {PointOf(node, "start"),
                PointOf(node, "end"),
                LengthOf(node, "width"),
                SignalLayerOf(node),
                Net(node),
                IdOf(node)};
    }

    BoardArc Arc(const SNode& node) const {
        return {PointOf(node, "start"),
                PointOf(node, "mid"),
                PointOf(node, "end"),
                LengthOf(node, "width"),
                SignalLayerOf(node),
                Net(node),
                IdOf(node)};
    }

    // Without (layers …) the via keeps the span 1 to 32. A side that is not a single copper layer
    // raises KicadError. The ends are then ordered so from <= to, e.g. In2.Cu to F.Cu becomes 1 to
    // 3.
    BoardVia Via(const SNode& node) const {
        BoardVia via;
        via.at = PointOf(node, "at");
        via.size = LengthOf(node, "size");
        const SNode* layers = node.Find("layers");
        if (layers != nullptr && layers->items.size() >= 3) {
            via.from = CopperLayer(layers->Atom(1));
            via.to = CopperLayer(layers->Atom(2));
        }
        if (via.from == 0 || via.to == 0 || via.from == kMultiLayer || via.to == kMultiLayer) {
            throw KicadError(Where(node) + "a via spans two copper layers");
        }
        if (via.from > via.to) std::swap(via.from, via.to);
        via.net = Net(node);
        via.id = IdOf(node);
        return via;
    }

    BoardZone Zone(const SNode& node) const {
        BoardZone zone;
        // An explicit (net_name …) wins; otherwise the name comes from the zone's (net …),
        // resolved as for tracks.
        zone.net = TextOf(node, "net_name");
        if (zone.net.empty()) zone.net = Net(node).name;
        if (const SNode* layer = node.Find("layer"))
            zone.layers.push_back(CopperLayer(layer->Atom(1)));
        if (const SNode* layers = node.Find("layers")) {
            for (std::size_t i = 1; i < layers->items.size(); ++i)
                zone.layers.push_back(CopperLayer(layers->Atom(i)));
        }
        // Layer names that are not copper map to 0 and are removed here.
        std::erase(zone.layers, 0);
        if (const SNode* polygon = node.Find("polygon")) zone.outline = Points(*polygon);
        for (const SNode* filled : node.FindAll("filled_polygon")) {
            ZoneFill fill;
            const SNode* layer = filled->Find("layer");
            // A fill without its own layer takes the zone's first copper layer. Fills that end up
            // on layer 0 or on the all-copper value are dropped.
            fill.layer = layer != nullptr ? CopperLayer(layer->Atom(1))
                                          : (zone.layers.empty() ? 0 : zone.layers.front());
            fill.points = Points(*filled);
            if (fill.layer != 0 && fill.layer != kMultiLayer) zone.fills.push_back(std::move(fill));
        }
        return zone;
    }

  private:
    // Collects the (xy x y) points under (pts …); an owner without (pts …) yields no points.
    static std::vector<Xy> Points(const SNode& owner) {
        std::vector<Xy> points;
        if (const SNode* pts = owner.Find("pts")) {
            for (const SNode* xy : pts->FindAll("xy"))
                points.push_back({Number(*xy, 1), Number(*xy, 2)});
        }
        return points;
    }

    // Unplated holes have no copper, and plated ones are on every layer. For other pads only F.Cu,
    // B.Cu and the all-copper names count; inner layers are ignored. One outer layer gives 1 or
    // 32, both outer layers or an all-copper name give 74, and none gives 0.
    static int PadLayer(const SNode& node, std::string_view type) {
        if (type == "np_thru_hole") return 0;
        if (type == "thru_hole") return kMultiLayer;
        int found = 0;
        if (const SNode* layers = node.Find("layers")) {
            for (std::size_t i = 1; i < layers->items.size(); ++i) {
                const int layer = CopperLayer(layers->Atom(i));
                if (layer == 1 || layer == 32 || layer == kMultiLayer) {
                    if (found != 0 && found != layer) return kMultiLayer;
                    found = layer;
                }
            }
        }
        return found;
    }

    KicadBoard& board_;
};

}  // namespace

// In1.Cu gives 2 and In30.Cu gives 31; In0.Cu, In31.Cu, non-digit middles and every other name
// give 0.
int CopperLayer(std::string_view name) {
    if (name == "F.Cu") return 1;
    if (name == "B.Cu") return 32;
    if (name == "*.Cu" || name == "F&B.Cu") return kMultiLayer;
    if (name.size() > 5 && name.substr(0, 2) == "In" && name.substr(name.size() - 3) == ".Cu") {
        const std::string_view digits = name.substr(2, name.size() - 5);
        int inner = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), inner);
        if (error == std::errc() && end == digits.data() + digits.size() && inner >= 1 &&
            inner <= 30)
            return 1 + inner;
    }
    return 0;
}

// Linear search by exact name; if a name repeats, the first entry wins.
const KicadBoard::Net* KicadBoard::NetNamed(std::string_view name) const {
    for (const Net& net : nets)
        if (net.name == name) return &net;
    return nullptr;
}

// Converts degrees to radians and rotates with y pointing down: local (1, 0) at 90 degrees becomes
// (0, -1), which is up on screen. The footprint position is then added.
Xy PlaceOnBoard(Xy local, Xy footprintAt, double footprintAngle) {
    const double radians = footprintAngle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {footprintAt.x + local.x * c + local.y * s, footprintAt.y - local.x * s + local.y * c};
}

KicadBoard ReadKicadBoard(std::string_view text) {
    SNode root;
    try {
        // Parser errors are rethrown as KicadError, so callers catch one type.
        root = ParseSExpr(text);
    } catch (const SExprError& error) {
        throw KicadError(error.what());
    }
    if (root.Head() != "kicad_pcb") throw KicadError("not a KiCad board: no (kicad_pcb …)");
    KicadBoard board;
    board.version = TextOf(root, "version");
    // Read before any object, because Number-form references are resolved against it. Each entry
    // needs a number and a name, and the number is truncated to int.
    for (const SNode* net : root.FindAll("net")) {
        if (net->items.size() < 3)
            throw KicadError(Where(*net) + "a net table entry needs a number and a name");
        board.nets.push_back(
            {static_cast<int>(Number(*net, 1)), std::string(net->Atom(2)), !net->IsSymbolAt(2)});
    }
    Reader reader(board);
    // Only the root's direct items are dispatched, footprint and module heads alike; other heads
    // are ignored.
    for (const SNode& item : root.items) {
        const std::string_view head = item.Head();
        if (head == "footprint" || head == "module")
            board.footprints.push_back(reader.Footprint(item));
        else if (head == "segment")
            board.tracks.push_back(reader.Track(item));
        else if (head == "arc")
            board.arcs.push_back(reader.Arc(item));
        else if (head == "via")
            board.vias.push_back(reader.Via(item));
        else if (head == "zone")
            board.zones.push_back(reader.Zone(item));
    }
    return board;
}

}  // namespace kicad
