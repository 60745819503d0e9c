/*
 * Builds a design from a KiCad board's text and, optionally, a netlist. ImportBoard parses the
 * text, and Importer turns footprints, tracks, arcs, vias and zone fills into board data. While
 * doing so it collects every net name in the order first met. Symbols then derives schematic
 * entries from the finished board, so Board must run first. The source record keeps the text's
 * SHA-256, and the objects keep their ids, which the export relies on to refuse a changed board
 * and to pair objects.
 */
#include "kicad/board/KicadImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>

#include "hostapp/design/DesignFile.h"
#include "kicad/board/Sha256.h"

namespace kicad {

namespace design = hostapp::design;

namespace {

// Converts millimetres to the design's internal units. An out_of_range from the conversion becomes
// a KicadError naming the value.
std::int32_t Internal(double mm) {
    try {
        return design::ToInternal(mm, design::Unit::Millimetre);
    } catch (const std::out_of_range&) {
        throw KicadError("a coordinate beyond the board's range: " + std::to_string(mm) + " mm");
    }
}

design::Point PointOf(Xy xy) {
    return {Internal(xy.x), Internal(xy.y)};
}

// Any shape other than those named is taken as rectangular.
design::PadShape ShapeOf(std::string_view shape) {
    if (shape == "circle") return design::PadShape::Round;
    if (shape == "oval" || shape == "roundrect") return design::PadShape::Rounded;
    return design::PadShape::Rectangular;
}

// Maps an angle into [0, 360): -90 gives 270 and 720 gives 0. The last step turns a -0.0 from fmod
// into 0.0.
double Normalised(double degrees) {
    double value = std::fmod(degrees, 360.0);
    if (value < 0) value += 360.0;
    return value == 0 ? 0.0 : value;
}

double DegreesTowards(Xy from, Xy to) {
    return Normalised(std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi);
}

// KiCad keeps an arc as start, mid and end; the design as centre, radius and the angles it
// sweeps counter-clockwise (in the design's axes) from start to end.
design::ArcData ArcOf(const BoardArc& arc) {
    const double ax = arc.start.x, ay = arc.start.y, bx = arc.mid.x, by = arc.mid.y, cx = arc.end.x,
                 cy = arc.end.y;
    // d is zero when start, mid and end are collinear, since it is proportional to the signed area
    // of their triangle. The threshold keeps the division below away from near-zero values.
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    Xy centre{(ax + cx) / 2, (ay + cy) / 2};  // a straight "arc": its chord's middle
    if (std::abs(d) > 1e-12) {
        const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
        // The circumcentre: the one point at the same distance from start, mid and end.
        centre = {(a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d,
                  (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d};
    }
    const double start = DegreesTowards(centre, arc.start);
    const double mid = DegreesTowards(centre, arc.mid);
    const double end = DegreesTowards(centre, arc.end);
    // Example: start 0, mid 90, end 180 keeps the order. For start 180, mid 90, end 0, 270 is not
    // below 180, so the angles become 0 and 180, which sweep counter-clockwise through the mid
    // point.
    const bool midOnSweep = Normalised(mid - start) < Normalised(end - start);
    design::ArcData data;
    data.center = PointOf(centre);
    // Measured to the start point; mid and end lie at the same distance up to rounding.
    data.radius = Internal(std::hypot(ax - centre.x, ay - centre.y));
    data.startAngle = midOnSweep ? start : end;
    data.endAngle = midOnSweep ? end : start;
    data.width = Internal(arc.width);
    data.layer = arc.layer;
    data.net = arc.net.name;
    data.id = arc.id;
    return data;
}

// KiCad's pin types in the host's words.
std::string PinTypeOf(std::string type) {
    // Without a '+', find gives npos and the whole string is kept.
    type = type.substr(0, type.find('+'));  // "passive+no_connect"
    static const std::map<std::string, std::string> kTypes = {{"input", "Input"},
                                                              {"output", "Output"},
                                                              {"bidirectional", "IO"},
                                                              {"tri_state", "HiZ"},
                                                              {"power_in", "Power"},
                                                              {"power_out", "Power"},
                                                              {"open_collector", "OpenCollector"},
                                                              {"open_emitter", "OpenEmitter"}};
    const auto it = kTypes.find(type);
    // Any type not listed, or an empty one, becomes "Passive".
    return it == kTypes.end() ? "Passive" : it->second;
}

// Lower-cases ASCII letters so designators and paths compare without regard to case.
std::string Folded(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class Importer {
  public:
    // warnings_ refers to the caller's vector. The board and netlist must outlive the Importer.
    Importer(const KicadBoard& board, const Netlist* netlist, std::vector<std::string>& warnings)
        : board_(board), netlist_(netlist), warnings_(warnings) {}

    design::BoardData Board(const std::string& fileName) {
        design::BoardData data;
        data.file = fileName;
        // The table's nets come first, so the design's net list starts in table order. Names used
        // only by objects are appended after them.
        for (const KicadBoard::Net& net : board_.nets) AddNet(net.name);
        for (const BoardFootprint& footprint : board_.footprints)
            data.components.push_back(Component(footprint));
        for (const BoardTrack& track : board_.tracks) {
            data.tracks.push_back({PointOf(track.start), PointOf(track.end), Internal(track.width),
                                   track.layer, AddNet(track.net.name), track.id});
        }
        for (const BoardArc& arc : board_.arcs) {
            // ArcOf copies the net name itself, so the name is added to the net list here.
            AddNet(arc.net.name);
            data.arcs.push_back(ArcOf(arc));
        }
        for (const BoardVia& via : board_.vias) {
            data.vias.push_back({PointOf(via.at), Internal(via.size), via.from, via.to,
                                 AddNet(via.net.name), via.id});
        }
        for (const BoardZone& zone : board_.zones) {
            for (const ZoneFill& fill : zone.fills) {
                // A fill with fewer than three points is not a polygon and becomes no region.
                if (fill.points.size() < 3) continue;
                design::RegionData region;
                for (const Xy& point : fill.points) region.outline.push_back(PointOf(point));
                region.layer = fill.layer;
                // Every fill of a zone takes the zone's net.
                region.net = AddNet(zone.net);
                data.regions.push_back(std::move(region));
            }
        }
        // The list is copied only after every object has added its net.
        data.nets = nets_;
        return data;
    }

    // One entry per symbol unit, for the footprints that name their symbol.
    std::vector<design::SchComponentData> Symbols(const design::BoardData& data) const {
        std::vector<design::SchComponentData> symbols;
        // data.components[i] and board_.footprints[i] are aligned because Board makes one
        // component per footprint, in order. data must therefore come from this importer's Board.
        for (std::size_t i = 0; i < data.components.size(); ++i) {
            const design::BoardComponentData& component = data.components[i];
            // A component without a uniqueId, because its footprint had no path or shared one,
            // gets no schematic entry.
            if (component.uniqueId.empty()) continue;
            const BoardFootprint& footprint = board_.footprints[i];
            const NetlistSymbol* symbol = nullptr;
            if (netlist_ != nullptr) {
                const auto it = netlist_->symbols.find(footprint.reference);
                if (it != netlist_->symbols.end()) symbol = &it->second;
            }
            std::vector<design::SchPinData> pins;
            std::set<std::string> seen;
            for (const BoardPad& pad : footprint.pads) {
                // Of pads sharing a number, only the first becomes a pin.
                if (!IsCopperPad(pad) || pad.number.empty() || !seen.insert(pad.number).second)
                    continue;
                design::SchPinData pin;
                pin.designator = pad.number;
                // The pin's name is the netlist's, else the pad's pin function, else the pad
                // number. The type follows the same order, falling back to the pad's own.
                pin.name = pad.pinFunction.empty() ? pad.number : pad.pinFunction;
                std::string type = pad.pinType;
                if (symbol != nullptr) {
                    if (const auto it = symbol->pins.find(pad.number); it != symbol->pins.end()) {
                        if (!it->second.name.empty()) pin.name = it->second.name;
                        if (!it->second.type.empty()) type = it->second.type;
                    }
                }
                pin.type = PinTypeOf(type);
                pin.net = pad.net.name;
                pins.push_back(std::move(pin));
            }
            design::SchComponentData base;
            base.uniqueId = component.uniqueId;
            base.designator = component.designator;
            base.comment = footprint.value;
            base.footprint = footprint.libraryId;
            base.libraryReference = symbol != nullptr ? symbol->part : std::string();
            const std::vector<NetlistUnit> units =
                symbol != nullptr ? symbol->units : std::vector<NetlistUnit>{};
            // Without a netlist entry, or with one unit at most, the symbol is a single entry
            // holding every pin.
            if (units.size() <= 1) {
                base.pins = std::move(pins);
                symbols.push_back(std::move(base));
                continue;
            }
            // Pins no unit names (shared supply pins, say) stay with the first unit.
            std::vector<design::SchComponentData> parts(units.size(), base);
            for (design::SchPinData& pin : pins) {
                std::size_t unit = 0;
                for (std::size_t u = 0; u < units.size(); ++u) {
                    const auto& list = units[u].pins;
                    // A pin listed by several units goes to the last of them.
                    if (std::find(list.begin(), list.end(), pin.designator) != list.end()) unit = u;
                }
                parts[unit].pins.push_back(std::move(pin));
            }
            for (std::size_t u = 0; u < parts.size(); ++u) {
                // Units are numbered from 1, and every unit records how many there are.
                parts[u].part = static_cast<int>(u) + 1;
                parts[u].partCount = static_cast<int>(parts.size());
                symbols.push_back(std::move(parts[u]));
            }
        }
        return symbols;
    }

  private:
    // Every name an object uses is on the design's net list, in the order first met.
    std::string AddNet(const std::string& name) {
        if (!name.empty() && knownNets_.insert(name).second) nets_.push_back(name);
        return name;
    }

    design::BoardComponentData Component(const BoardFootprint& footprint) {
        design::BoardComponentData component;
        // Designators must be unique on a design; boards carry logos and copies without one.
        std::string designator = footprint.reference.empty() ? "FP" : footprint.reference;
        // Example: a second "R1" becomes "R1_2" and a third "R1_3". "r1" collides with "R1" as
        // well, since names are compared folded.
        if (designators_.count(Folded(designator)) != 0) {
            std::string base = designator;
            for (int k = 2; designators_.count(Folded(designator)) != 0; ++k)
                designator = base + "_" + std::to_string(k);
            warnings_.push_back("footprint \"" + footprint.reference + "\" at " +
                                std::to_string(footprint.at.x) + ", " +
                                std::to_string(footprint.at.y) + " is named \"" + designator +
                                "\" in the design: its reference is used twice");
        }
        designators_.insert(Folded(designator));
        component.designator = designator;
        // The first footprint keeps a shared path. Later ones keep an empty uniqueId, so Symbols
        // skips them.
        if (!footprint.path.empty() && !paths_.insert(Folded(footprint.path)).second) {
            warnings_.push_back("footprint \"" + designator + "\" shares its path \"" +
                                footprint.path + "\" with another: it is linked to no symbol");
        } else {
            component.uniqueId = footprint.path;
        }
        component.kind = footprint.netTie ? 3 : 0;
        for (const BoardPad& pad : footprint.pads) {
            // ExportBoard applies the same filter, so the pad order matches between import and
            // export.
            if (!IsCopperPad(pad)) continue;
            design::PadData data;
            data.name = pad.number;
            data.at = PointOf(pad.at);
            data.layer = pad.layer;
            data.shape = ShapeOf(pad.shape);
            data.sizeX = Internal(pad.size.x);
            data.sizeY = Internal(pad.size.y);
            data.net = AddNet(pad.net.name);
            data.angle = Normalised(pad.angle);
            // The id lets ExportBoard pair this pad with its board pad.
            data.id = pad.id;
            component.pads.push_back(std::move(data));
        }
        return component;
    }

    const KicadBoard& board_;
    const Netlist* netlist_;
    std::vector<std::string>& warnings_;
    std::vector<std::string> nets_;
    std::set<std::string> knownNets_;
    std::set<std::string> designators_;
    std::set<std::string> paths_;
};

}  // namespace

bool IsCopperPad(const BoardPad& pad) {
    // Pads whose layer is 0 are dropped; all others count as copper.
    return pad.layer != 0;
}

ImportedDesign ImportBoard(std::string_view boardText, const std::string& fileName,
                           const Netlist* netlist) {
    const KicadBoard board = ReadKicadBoard(boardText);
    ImportedDesign imported;
    design::DesignData& data = imported.design;
    data.unit = design::Unit::Millimetre;
    // The board's file name without folder or extension names the project and the sheet.
    const std::string stem = std::filesystem::path(fileName).stem().string();
    Importer importer(board, netlist, imported.warnings);
    data.board = importer.Board(fileName);
    data.project = design::ProjectData{};
    data.project->file = stem + ".kicad_pro";
    design::SheetData sheet;
    sheet.file = stem + ".kicad_sch";
    // Symbols reads the finished board's components, so it must follow Board.
    sheet.components = importer.Symbols(*data.board);
    data.schematics.push_back(std::move(sheet));
    // ExportBoard checks the kind "kicad" and the digest of this exact text before writing back.
    data.source = design::SourceData{"kicad", fileName, Sha256Hex(boardText), board.version};
    return imported;
}

}  // namespace kicad
