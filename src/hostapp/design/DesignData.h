// A design file in memory: plain values, every length and coordinate already in the host's
// internal units (10000 to the mil), every layer as the host's layer number. Reading and
// writing live in DesignFile.h; the live documents are built from this in HostApplication.
// Every kind compares member by member, so a design read back can be held against the one
// that was written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hostapp::design {

enum class Unit { Millimetre, Mil, Internal };

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct DifferentialPairData {
    std::string name;
    std::string positive;  // net names
    std::string negative;
    friend bool operator==(const DifferentialPairData&, const DifferentialPairData&) = default;
};

struct SwapSettings {
    bool allPins = false;
    bool whereSchematicAllows = true;
    friend bool operator==(const SwapSettings&, const SwapSettings&) = default;
};

struct ProjectData {
    std::string file;
    std::string kind = "PCB";
    bool saved = true;
    bool compiled = true;
    bool compiles = true;
    SwapSettings swapping;
    std::vector<DifferentialPairData> differentialPairs;
    friend bool operator==(const ProjectData&, const ProjectData&) = default;
};

struct SchPinData {
    std::string designator;
    std::string name;
    std::string type = "Passive";
    std::string net;  // "" for none
    // The four swap attributes, exactly as stored.
    std::string pinSwap;
    std::string partSwap;
    std::string sequence;
    std::string pairSwap;
    friend bool operator==(const SchPinData&, const SchPinData&) = default;
};

// One placed sub-part; entries sharing uniqueId are the sub-parts of one component.
struct SchComponentData {
    std::string uniqueId;
    std::string designator;
    std::string comment;
    std::string footprint;
    std::string libraryReference;
    std::string device;
    int part = 1;
    int partCount = 1;
    std::vector<SchPinData> pins;
    friend bool operator==(const SchComponentData&, const SchComponentData&) = default;
};

struct SheetData {
    std::string file;
    std::vector<SchComponentData> components;
    friend bool operator==(const SheetData&, const SheetData&) = default;
};

enum class PadShape { Round, Rectangular, Rounded };

struct PadData {
    std::string name;
    Point at;
    int layer = 1;  // 1 top, 32 bottom, 74 multi-layer (through-hole)
    PadShape shape = PadShape::Round;
    std::int32_t sizeX = 0;
    std::int32_t sizeY = 0;
    std::string net;
    double angle = 0;     // degrees; a rotated pad's orientation on the board
    std::string id = {};  // the object's id in the file it came from ("" when none)
    friend bool operator==(const PadData&, const PadData&) = default;
};

struct BoardComponentData {
    std::string uniqueId;
    std::string designator;
    int kind = 0;  // 0 standard, 3 and 4 net ties
    bool pinSwap = false;
    bool partSwap = false;
    std::vector<PadData> pads;
    friend bool operator==(const BoardComponentData&, const BoardComponentData&) = default;
};

struct TrackData {
    Point start;
    Point end;
    std::int32_t width = 0;
    int layer = 1;
    std::string net;
    std::string id = {};
    friend bool operator==(const TrackData&, const TrackData&) = default;
};

struct ArcData {
    Point center;
    std::int32_t radius = 0;
    double startAngle = 0;  // degrees
    double endAngle = 0;
    std::int32_t width = 0;
    int layer = 1;
    std::string net;
    std::string id = {};
    friend bool operator==(const ArcData&, const ArcData&) = default;
};

struct ViaData {
    Point at;
    std::int32_t diameter = 0;
    int from = 1;
    int to = 32;
    std::string net;
    std::string id = {};
    friend bool operator==(const ViaData&, const ViaData&) = default;
};

struct FillData {
    Point corner1;
    Point corner2;
    int layer = 1;
    std::string net;
    friend bool operator==(const FillData&, const FillData&) = default;
};

struct RegionData {
    std::vector<Point> outline;
    int layer = 1;
    std::string net;
    friend bool operator==(const RegionData&, const RegionData&) = default;
};

// Where a design was made from when it was imported from another tool's file: enough to
// refuse writing back into a file that changed since.
struct SourceData {
    std::string kind;     // e.g. "kicad"
    std::string file;     // as given on import
    std::string sha256;   // of the file's bytes, lower-case hex
    std::string version;  // the file's own format version
    friend bool operator==(const SourceData&, const SourceData&) = default;
};

enum class DisplayUnit { Metric, Imperial };

struct BoardData {
    std::string file;
    DisplayUnit displayUnit = DisplayUnit::Metric;
    std::vector<std::string> nets;
    std::vector<DifferentialPairData> differentialPairs;
    std::vector<BoardComponentData> components;
    std::vector<PadData> pads;  // free pads
    std::vector<TrackData> tracks;
    std::vector<ArcData> arcs;
    std::vector<ViaData> vias;
    std::vector<FillData> fills;
    std::vector<RegionData> regions;
    friend bool operator==(const BoardData&, const BoardData&) = default;
};

struct DesignData {
    Unit unit = Unit::Millimetre;
    std::optional<ProjectData> project;  // none: every document is a free document
    std::vector<SheetData> schematics;
    std::vector<SheetData> libraries;
    std::vector<std::string> freeDocuments;
    std::optional<BoardData> board;
    std::string devicesJson = "[]";    // kept as written until device data has a model
    std::optional<SourceData> source;  // none: the design was made here
    friend bool operator==(const DesignData&, const DesignData&) = default;
};

}  // namespace hostapp::design
