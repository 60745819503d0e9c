// A KiCad board file (KiCad 5 to 9) read into what Tessaro needs of it: the net table,
// footprints with their pads, tracks, arcs, vias and zones, each object with its id and the
// place of its `(net …)` in the text, so that writing back can touch only those bytes.
// Lengths stay in millimetres and KiCad's own axes (y grows downwards).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kicad {

class KicadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How an object spells its net. KiCad 5 to 9 write `(net 3 "GND")` on pads (KiCad 5 leaves
// simple names unquoted) and `(net 3)` on tracks and vias; newer files `(net "GND")`.
enum class NetForm { Absent, Number, NumberName, Name };

struct NetSite {
    NetForm form = NetForm::Absent;
    int number = 0;
    std::string name;  // resolved through the net table for the Number form; "" for none
    bool quoted = true;
    // The `(net …)` list; for Absent, begin == end is where one would be inserted.
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct Xy {
    double x = 0;
    double y = 0;
};

// Design layer numbers: 1 top (F.Cu), 2..31 In1.Cu..In30.Cu, 32 bottom (B.Cu), 74 every
// copper layer (through-hole); 0 no copper.
constexpr int kMultiLayer = 74;
int CopperLayer(std::string_view kicadName);

struct BoardPad {
    std::string number;
    std::string type;   // smd, thru_hole, np_thru_hole, connect
    std::string shape;  // circle, rect, oval, roundrect, trapezoid, custom, ...
    Xy local;           // as written: relative to the footprint, not rotated
    Xy at;              // on the board
    double angle = 0;   // as written: already the pad's orientation on the board
    Xy size;
    int layer = 0;  // 0: no copper (a paste-only or unplated pad)
    NetSite net;
    std::string id;
    std::string pinFunction;
    std::string pinType;
};

struct BoardFootprint {
    std::string libraryId;
    std::string reference;
    std::string value;
    std::string path;  // the schematic symbol's path: what links the two
    std::string id;
    Xy at;
    double angle = 0;
    bool back = false;
    bool netTie = false;
    std::vector<BoardPad> pads;
};

struct BoardTrack {
    Xy start;
    Xy end;
    double width = 0;
    int layer = 0;
    NetSite net;
    std::string id;
};

struct BoardArc {
    Xy start;
    Xy mid;
    Xy end;
    double width = 0;
    int layer = 0;
    NetSite net;
    std::string id;
};

struct BoardVia {
    Xy at;
    double size = 0;
    int from = 1;
    int to = 32;
    NetSite net;
    std::string id;
};

struct ZoneFill {
    int layer = 0;
    std::vector<Xy> points;
};

struct BoardZone {
    std::string net;  // "" for none
    std::vector<int> layers;
    std::vector<Xy> outline;
    std::vector<ZoneFill> fills;
};

struct KicadBoard {
    std::string version;  // the file's `(version …)`
    struct Net {
        int number = 0;
        std::string name;
        bool quoted = true;
    };
    std::vector<Net> nets;  // the board's net table, in file order; empty in newer files
    std::vector<BoardFootprint> footprints;
    std::vector<BoardTrack> tracks;
    std::vector<BoardArc> arcs;
    std::vector<BoardVia> vias;
    std::vector<BoardZone> zones;

    // The table's entry for a name, or nullptr.
    const Net* NetNamed(std::string_view name) const;
};

// Raises KicadError for anything that is not a KiCad board or cannot be read as one.
KicadBoard ReadKicadBoard(std::string_view text);

// KiCad's placement of a point given relative to a footprint: rotated by the footprint's
// angle (counter-clockwise as seen on screen, where y grows downwards), then moved to the
// footprint's position. Back-side footprints need no more: their pads are written mirrored.
Xy PlaceOnBoard(Xy local, Xy footprintAt, double footprintAngle);

}  // namespace kicad
