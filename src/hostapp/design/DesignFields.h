// The fields of every kind of object a design file holds, one table per kind, in the order
// they are written. The reader (DesignReader.cpp) and the writer (DesignWriter.cpp) both walk
// these tables, so a field added to a table is read, checked and written in its place.
//
// A table is a function of a walker `io` and one object of its kind (const when writing).
// Each entry names the JSON key, the member and how the value is spelled:
//   Text(key, text)               a string; absent: the member keeps its default
//   Name(key, text)               a string that must be present and not empty
//   Net(key, net)                 a net name or "" (absent: ""); named nets are on the board
//   RequiredNet(key, net)         a net name that must be present and not empty
//   Switch(key, flag)             true or false; absent: the member's default
//   Whole(key, number, min, max)  a whole number in min..max; absent: the member's default
//   Point(key, point)             [x, y] in the file's unit
//   Size(key, length)             a length that must not be negative
//   Sizes(key, x, y)              [width, height], neither negative
//   Angle(key, degrees)           a number of degrees
//   Layer(key, layer, use)        a layer name or number that `use` allows
//   OptionalLayer(key, layer)     a signal layer; absent: the member's default
//   Choice(key, value, words, what)  one of `words`; absent: the member's default
//   Outline(key, points)          an array of at least 3 points
//   Nets(key, names)              the board's net list (read before anything that names a net)
//   Texts(key, texts)             an array of strings
//   Object(key, object)           a nested object of another kind; absent: defaults
//   Optional(key, object)         a nested object that may be absent (and is then not written)
//   List(key, objects)            an array of objects of another kind; absent: empty
//   Mark(key, flag)               true or false; absent: false; written only when true
//   SomeList(key, objects)        as List, but written only when it holds something
//   FlagPairs(key, pairs)         an array of 4 arrays of 2 booleans; absent: all false
//   NamedValues(key, values)      an array of [name, value] string pairs, order kept
//   OptionalText(key, text)       a string; absent: ""; written only when not ""
//   OptionalAngle(key, degrees)   a number of degrees; absent: 0; written only when not 0
// The two optional entries hold what only imported designs carry, so every other design
// keeps its one text.
// and two entries that only reading acts on, at the place in the table where they are judged:
//   Check(key, rule)              rule() returns "" or the reason to refuse at `key`
//   Distinct(key, value, what, clash)  no two objects of one list share a non-empty value
//                                 (ignoring ASCII case); the refusal reads
//                                 `what "value" clash <path of the first>`
#pragma once

#include <limits>
#include <string>
#include <type_traits>

#include "hostapp/design/DesignData.h"
#include "hostapp/design/DesignRules.h"

namespace hostapp::design::detail {

// An object of `Kind`, const or not: the writer walks const objects, the reader fills them.
template <class T, class Kind>
concept Of = std::is_same_v<std::remove_const_t<T>, Kind>;

// Every file opens with these, written first and checked before anything else: they say how
// to read the rest. The tables below hold what follows them.
inline constexpr const char* kFormatKey = "format";
inline constexpr const char* kVersionKey = "version";
inline constexpr const char* kUnitKey = "unit";
inline constexpr const char* kFormatName = "tessaro-design";
inline constexpr int kFormatVersion = 1;

void Fields(auto& io, Of<DifferentialPairData> auto& pair) {
    io.Name("name", pair.name);
    io.RequiredNet("positive", pair.positive);
    io.RequiredNet("negative", pair.negative);
    io.Check("negative", [&pair] {
        return std::string(pair.positive == pair.negative ? "a pair needs two different nets" : "");
    });
    io.Distinct("name", pair.name, "pair", "is already named at");
}

void Fields(auto& io, Of<SwapSettings> auto& swapping) {
    io.Switch("allPins", swapping.allPins);
    io.Switch("whereSchematicAllows", swapping.whereSchematicAllows);
}

void Fields(auto& io, Of<ProjectData> auto& project) {
    io.Name("file", project.file);
    io.Text("kind", project.kind);
    io.Switch("saved", project.saved);
    io.Switch("compiled", project.compiled);
    io.Switch("compiles", project.compiles);
    io.Object("swapping", project.swapping);
    io.List("differentialPairs", project.differentialPairs);
}

void Fields(auto& io, Of<SchPinData> auto& pin) {
    io.Name("designator", pin.designator);
    io.Text("name", pin.name);
    io.Text("type", pin.type);
    io.Net("net", pin.net);
    // Swap attributes are kept exactly as written; the plug-in normalises on reading.
    io.Text("pinSwap", pin.pinSwap);
    io.Text("partSwap", pin.partSwap);
    io.Text("sequence", pin.sequence);
    io.Text("pairSwap", pin.pairSwap);
}

void Fields(auto& io, Of<SchComponentData> auto& component) {
    constexpr int kMaxPart = std::numeric_limits<int>::max();
    io.Name("uniqueId", component.uniqueId);
    io.Name("designator", component.designator);
    io.Text("comment", component.comment);
    io.Text("footprint", component.footprint);
    io.Text("libraryReference", component.libraryReference);
    io.Text("device", component.device);
    io.Whole("part", component.part, 1, kMaxPart);
    io.Whole("partCount", component.partCount, 1, kMaxPart);
    io.Check("part", [&component] {
        if (component.part <= component.partCount) return std::string();
        return "part " + std::to_string(component.part) + " is beyond partCount " +
               std::to_string(component.partCount);
    });
    io.Optional("subProject", component.subProject);
    io.Mark("context", component.context);
    io.List("pins", component.pins);
}

void Fields(auto& io, Of<SubProjectLinkData> auto& link) {
    io.Name("file", link.file);
    io.Text("configuration", link.configuration);
}

void Fields(auto& io, Of<SheetData> auto& sheet) {
    io.Name("file", sheet.file);
    io.List("components", sheet.components);
}

void Fields(auto& io, Of<PadData> auto& pad) {
    io.Text("name", pad.name);
    io.Point("at", pad.at);
    io.Layer("layer", pad.layer, LayerUse::Pad);
    io.Choice("shape", pad.shape, kPadShapeWords, "pad shape");
    io.Sizes("size", pad.sizeX, pad.sizeY);
    io.Net("net", pad.net);
    io.OptionalAngle("angle", pad.angle);
    io.OptionalText("id", pad.id);
}

void Fields(auto& io, Of<BoardComponentData> auto& component) {
    io.Text("uniqueId", component.uniqueId);
    io.Distinct("uniqueId", component.uniqueId, "unique id", "is already used by");
    io.Name("designator", component.designator);
    io.Distinct("designator", component.designator, "designator", "is already used by");
    io.Whole("kind", component.kind, 0, kMaxComponentKind);
    io.Switch("pinSwap", component.pinSwap);
    io.Switch("partSwap", component.partSwap);
    io.List("pads", component.pads);
}

void Fields(auto& io, Of<TrackData> auto& track) {
    io.Point("start", track.start);
    io.Point("end", track.end);
    io.Size("width", track.width);
    io.Layer("layer", track.layer, LayerUse::Signal);
    io.Net("net", track.net);
    io.OptionalText("id", track.id);
}

void Fields(auto& io, Of<ArcData> auto& arc) {
    io.Point("center", arc.center);
    io.Size("radius", arc.radius);
    io.Angle("startAngle", arc.startAngle);
    io.Angle("endAngle", arc.endAngle);
    io.Size("width", arc.width);
    io.Layer("layer", arc.layer, LayerUse::Signal);
    io.Net("net", arc.net);
    io.OptionalText("id", arc.id);
}

void Fields(auto& io, Of<ViaData> auto& via) {
    io.Point("at", via.at);
    io.Size("diameter", via.diameter);
    io.OptionalLayer("from", via.from);
    io.OptionalLayer("to", via.to);
    io.Net("net", via.net);
    io.OptionalText("id", via.id);
}

void Fields(auto& io, Of<FillData> auto& fill) {
    io.Point("corner1", fill.corner1);
    io.Point("corner2", fill.corner2);
    io.Layer("layer", fill.layer, LayerUse::Signal);
    io.Net("net", fill.net);
}

void Fields(auto& io, Of<RegionData> auto& region) {
    io.Outline("outline", region.outline);
    io.Layer("layer", region.layer, LayerUse::Signal);
    io.Net("net", region.net);
}

void Fields(auto& io, Of<DevicePinData> auto& pin) {
    io.Name("number", pin.number);
    io.Distinct("number", pin.number, "pin number", "is already used by");
    io.Text("bank", pin.bank);
    io.Switch("io", pin.io);
    io.Switch("clock", pin.clock);
    io.Switch("vref", pin.vref);
    io.Switch("config", pin.config);
    io.Texts("diff", pin.diff);
    io.Check("diff", [&pin] {
        return std::string(pin.diff.size() == 3 ? "" : "expected three differential texts");
    });
    io.FlagPairs("diffKinds", pin.diffKinds);
}

void Fields(auto& io, Of<DeviceData> auto& device) {
    io.Name("name", device.name);
    io.Distinct("name", device.name, "device", "is already named at");
    io.Text("vendor", device.vendor);
    io.List("pins", device.pins);
}

void Fields(auto& io, Of<PortData> auto& port) {
    io.Name("name", port.name);
    io.Switch("excluded", port.excluded);
}

void Fields(auto& io, Of<ConstraintData> auto& constraint) {
    io.Name("kind", constraint.kind);
    io.Text("id", constraint.id);
    io.NamedValues("values", constraint.values);
}

void Fields(auto& io, Of<ConfigurationData> auto& configuration) {
    io.Name("name", configuration.name);
    io.Distinct("name", configuration.name, "configuration", "is already named at");
    io.Text("device", configuration.device);
    io.List("constraints", configuration.constraints);
}

void Fields(auto& io, Of<SubProjectData> auto& project) {
    io.Name("file", project.file);
    io.Distinct("file", project.file, "sub-project", "is already listed at");
    io.Switch("compiles", project.compiles);
    io.Text("mainDocument", project.mainDocument);
    io.Text("defaultConfiguration", project.defaultConfiguration);
    io.List("ports", project.ports);
    io.List("configurations", project.configurations);
    io.Check("defaultConfiguration", [&project] {
        if (project.defaultConfiguration.empty()) return std::string();
        for (const auto& configuration : project.configurations)
            if (configuration.name == project.defaultConfiguration) return std::string();
        return "names no configuration of this sub-project: \"" + project.defaultConfiguration +
               "\"";
    });
}

void Fields(auto& io, Of<SourceData> auto& source) {
    io.Name("kind", source.kind);
    io.Name("file", source.file);
    io.Name("sha256", source.sha256);
    io.Check("sha256", [&source] {
        const bool hex = source.sha256.size() == 64 &&
                         source.sha256.find_first_not_of("0123456789abcdef") == std::string::npos;
        return std::string(hex ? "" : "expected 64 lower-case hexadecimal digits");
    });
    io.Text("version", source.version);
}

// The reader takes the net list before anything else of the file (see DesignReader.cpp), so
// "nets" keeps its place here only for writing and for the check of known keys.
inline constexpr const char* kBoardKey = "board";
inline constexpr const char* kNetsKey = "nets";

void Fields(auto& io, Of<BoardData> auto& board) {
    io.Name("file", board.file);
    io.Choice("displayUnit", board.displayUnit, kDisplayUnitWords, "display unit");
    io.Nets(kNetsKey, board.nets);
    io.List("differentialPairs", board.differentialPairs);
    io.List("components", board.components);
    io.List("pads", board.pads);  // free pads
    io.List("tracks", board.tracks);
    io.List("arcs", board.arcs);
    io.List("vias", board.vias);
    io.List("fills", board.fills);
    io.List("regions", board.regions);
}

// The whole file after its opening keys.
void Fields(auto& io, Of<DesignData> auto& design) {
    io.Optional("project", design.project);
    io.List("schematics", design.schematics);
    io.List("libraries", design.libraries);
    io.Texts("freeDocuments", design.freeDocuments);
    io.Optional(kBoardKey, design.board);
    io.List("devices", design.devices);
    io.SomeList("subProjects", design.subProjects);
    io.Optional("source", design.source);
}

}  // namespace hostapp::design::detail
