/*
 * Draws a board as an SVG picture and counts its unrouted connections. Each connection becomes a
 * straight line. An R-tree of the lines' bounding boxes finds candidate pairs, and an exact
 * segment test confirms each crossing; the count feeds both SummariseRatsnest and the legend.
 * DrawBoardSvg works out every size and legend position before it writes anything, because the
 * root element needs the final width and height. It then draws bottom to top: substrate, copper by
 * layer, pads, vias, designators, ratsnest with crossings, and the legend. WriteBoardSvg runs the
 * same drawing into an output file.
 */
#include "hostapp/render/SvgRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "hostapp/board/Board.h"
#include "hostapp/board/BoostGeometry.h"
#include "hostapp/board/LayerNames.h"
#include "hostapp/files/OutputFile.h"
#include "hostapp/render/SvgText.h"

namespace hostapp {

namespace {

constexpr double kUnitsPerMm = 10000.0 * 1000.0 / 25.4;  // 10000 to the mil
constexpr double kUnitsPerInch = 10000.0 * 1000.0;

using bgPoint = bg::model::d2::point_xy<double>;
using bgSegment = bg::model::segment<bgPoint>;

struct Line {
    geom::Vec a, b;
};

// A large board's unrouted connections can cross millions of times: every crossing is
// counted, but only the first ones are marked, so the drawing stays the size of the board.
constexpr std::size_t kMaxCrossingMarks = 2000;

struct Crossings {
    long long pairs = 0;
    std::vector<bool> crossed;      // per line: crosses at least one other
    std::vector<geom::Vec> points;  // the first kMaxCrossingMarks crossings
};

// Points count as one when they are less than half a unit apart on both axes, so (100, 100) and
// (100.4, 99.7) are the same point.
bool Same(geom::Vec p, geom::Vec q) {
    return std::abs(p.x - q.x) < 0.5 && std::abs(p.y - q.y) < 0.5;
}

// Two connection lines cross where they meet anywhere but at an end point they share: lines
// of one net's tree meet at their common anchors, which is no crossing.
bool Cross(const Line& s, const Line& t, geom::Vec& at) {
    // A zero-length connection, with both ends the same, never crosses anything.
    if (Same(s.a, s.b) || Same(t.a, t.b)) return false;
    const bgSegment u(bgPoint(s.a.x, s.a.y), bgPoint(s.b.x, s.b.y));
    const bgSegment v(bgPoint(t.a.x, t.a.y), bgPoint(t.b.x, t.b.y));
    // The cheap yes/no test runs first, and the intersection points are computed only for pairs
    // that touch.
    if (!bg::intersects(u, v)) return false;
    std::vector<bgPoint> hits;
    // Overlapping collinear lines can give more than one hit; any hit that is not a shared end is
    // enough.
    bg::intersection(u, v, hits);
    for (const bgPoint& h : hits) {
        const geom::Vec p{h.x(), h.y()};
        // A hit is excused only when it is an end of both lines. For example, s (0,0)-(10,0) and t
        // (10,0)-(10,10) meet at a shared end, which is no crossing. But t (5,0)-(5,10) touches s
        // at (5,0), inside s, and that counts.
        const bool sharedEnd = (Same(p, s.a) || Same(p, s.b)) && (Same(p, t.a) || Same(p, t.b));
        if (!sharedEnd) {
            at = p;
            return true;
        }
    }
    return false;
}

// Indexes each line by its bounding box, asks the tree for lines whose boxes touch, and confirms
// each candidate with Cross. Only pairs with j > i are tested, so each unordered pair is counted
// once and a line is never paired with itself.
Crossings FindCrossings(const std::vector<Line>& lines) {
    using Box = bg::model::box<bgPoint>;
    using Value = std::pair<Box, std::size_t>;
    std::vector<Value> boxes;
    boxes.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        boxes.emplace_back(Box(bgPoint(std::min(l.a.x, l.b.x), std::min(l.a.y, l.b.y)),
                               bgPoint(std::max(l.a.x, l.b.x), std::max(l.a.y, l.b.y))),
                           i);
    }
    // Built in one go from all the boxes. Each value carries the line's index, which links a query
    // hit back to its line.
    const bgi::rtree<Value, bgi::rstar<16>> tree(boxes.begin(), boxes.end());
    Crossings result;
    result.crossed.assign(lines.size(), false);
    std::vector<Value> near;
    std::vector<std::size_t> later;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        near.clear();
        // The query box is line i's own, so line i is among the results; the j > i filter below
        // drops it.
        tree.query(bgi::intersects(boxes[i].first), std::back_inserter(near));
        // Each pair once, in line order so the capped marks do not depend on the tree's
        // layout; sorting only the later lines' numbers keeps this cheap on dense boards.
        later.clear();
        for (const auto& value : near)
            if (value.second > i) later.push_back(value.second);
        std::sort(later.begin(), later.end());
        for (const std::size_t j : later) {
            geom::Vec at;
            if (!Cross(lines[i], lines[j], at)) continue;
            // Pairs are counted, not points: two lines that overlap along a stretch add one.
            ++result.pairs;
            result.crossed[i] = result.crossed[j] = true;
            // Once the cap is reached, crossings still count and still colour their lines red, but
            // they get no dot.
            if (result.points.size() < kMaxCrossingMarks) result.points.push_back(at);
        }
    }
    return result;
}

// One line per board connection, in the order Connections() gives. That order decides line indices
// and so which crossings fall under the mark cap.
std::vector<Line> ShownLines(Board& board) {
    std::vector<Line> lines;
    for (const Connection* c : board.Connections()) lines.push_back({c->From(), c->To()});
    return lines;
}

// Imperial gives inches to three decimals; any other unit gives millimetres to two. For example,
// 3,937,008 units becomes "0.394 in" or "10.00 mm".
std::string LengthText(double units, design::DisplayUnit unit) {
    char buf[64];
    if (unit == design::DisplayUnit::Imperial) {
        std::snprintf(buf, sizeof buf, "%.3f in", units / kUnitsPerInch);
    } else {
        std::snprintf(buf, sizeof buf, "%.2f mm", units / kUnitsPerMm);
    }
    return buf;
}

// Copper colours: top red, bottom blue, inner layers each their own hue.
std::string LayerColour(int layer) {
    // Top, bottom and multi-layer have fixed colours. Other layers take their offset from
    // eMidLayer1 modulo 8, so the ninth inner layer repeats the first hue.
    if (layer == host::eTopLayer) return "#d43c3c";
    if (layer == host::eBottomLayer) return "#3c78d8";
    if (layer == host::eMultiLayer) return "#d8b040";
    static const char* const inner[] = {"#3cb44b", "#f58231", "#911eb4", "#42d4f4",
                                        "#f032e6", "#bfef45", "#fabed4", "#469990"};
    return inner[(layer - host::eMidLayer1) % 8];
}

// Maps board units (y up) to drawing millimetres (y down): the board sits below the title,
// centred across the drawing's width.
class Frame {
  public:
    // left and top are the drawing millimetres where the extent's left and top edges land.
    Frame(geom::Bounds extent, double left, double top) : extent_(extent), left_(left), top_(top) {}
    double X(double x) const { return (x - extent_.left) / kUnitsPerMm + left_; }
    // Subtracting from the extent's top flips the axis: a point 393,700.8 units below the top
    // lands 1 mm below top_.
    double Y(double y) const { return (extent_.top - y) / kUnitsPerMm + top_; }
    // Static and offset-free, for widths, radii and sizes rather than positions.
    static double L(double length) { return length / kUnitsPerMm; }
    double BoardWidth() const { return L(extent_.right - extent_.left); }
    double BoardHeight() const { return L(extent_.top - extent_.bottom); }

  private:
    geom::Bounds extent_;
    double left_;
    double top_;
};

// Tracks, arcs, fills and regions are drawn; any other kind falls to the default and writes
// nothing.
void DrawPrimitive(std::ostream& out, const Frame& f, Primitive* prim, const std::string& colour) {
    switch (prim->Kind()) {
        case host::eTrackObject: {
            auto* t = static_cast<Track*>(prim);
            out << "<line x1=\"" << SvgNumber(f.X(t->Start().x)) << "\" y1=\""
                << SvgNumber(f.Y(t->Start().y)) << "\" x2=\"" << SvgNumber(f.X(t->End().x))
                << "\" y2=\"" << SvgNumber(f.Y(t->End().y)) << "\" stroke=\"" << colour
                << "\" stroke-width=\"" << SvgNumber(f.L(t->WidthValue()))
                << "\" stroke-linecap=\"round\"/>\n";
            break;
        }
        case host::eArcObject: {
            auto* a = static_cast<Arc*>(prim);
            const geom::ArcCurve c = a->Curve();
            const std::string stroke = "\" fill=\"none\" stroke=\"" + colour +
                                       "\" stroke-width=\"" + SvgNumber(f.L(a->WidthValue())) +
                                       "\" stroke-linecap=\"round\"/>\n";
            // A sweep within 1e-9 of a full turn is drawn as a circle, because an SVG arc whose
            // start and end coincide draws nothing.
            if (c.sweep >= 2 * std::numbers::pi - 1e-9) {
                out << "<circle cx=\"" << SvgNumber(f.X(c.centre.x)) << "\" cy=\""
                    << SvgNumber(f.Y(c.centre.y)) << "\" r=\"" << SvgNumber(f.L(c.radius))
                    << stroke;
            } else {
                // Flipping y keeps the arc counter-clockwise to the eye, which in SVG's own
                // y-down angles is the negative sweep (flag 0).
                const geom::Vec s = c.StartPoint(), e = c.EndPoint();
                out << "<path d=\"M " << SvgNumber(f.X(s.x)) << " " << SvgNumber(f.Y(s.y)) << " A "
                    << SvgNumber(f.L(c.radius)) << " " << SvgNumber(f.L(c.radius)) << " 0 "
                    << (c.sweep > std::numbers::pi ? 1 : 0) << " 0 " << SvgNumber(f.X(e.x)) << " "
                    << SvgNumber(f.Y(e.y)) << stroke;
            }
            break;
        }
        case host::eFillObject:
        case host::eRegionObject: {
            const geom::Shape s = prim->Copper();
            out << "<polygon points=\"";
            if (s.core == geom::Shape::Core::Polygon) {
                for (geom::Vec v : s.polygon)
                    out << SvgNumber(f.X(v.x)) << "," << SvgNumber(f.Y(v.y)) << " ";
            } else {
                out << SvgNumber(f.X(s.a.x)) << "," << SvgNumber(f.Y(s.a.y)) << " "
                    << SvgNumber(f.X(s.b.x)) << "," << SvgNumber(f.Y(s.b.y));
            }
            // Fills are drawn at 55% opacity inside 85% opacity layer groups, so copper on lower
            // layers still shows through.
            out << "\" fill=\"" << colour << "\" fill-opacity=\"0.55\" stroke=\"" << colour
                << "\" stroke-width=\"0.05\"/>\n";
            break;
        }
        default:
            break;
    }
}

// Pads take their layer's colour. Rectangular pads are plain rects; every other shape is a rect
// with corners rounded by half the shorter side, so a square pad becomes a circle and an oblong
// one a stadium.
void DrawPad(std::ostream& out, const Frame& f, Pad* pad, bool swappable) {
    const std::string colour = LayerColour(pad->LayerOf());
    const double w = f.L(pad->Width()), h = f.L(pad->Height());
    const double x = f.X(pad->CentreX()), y = f.Y(pad->CentreY());
    // Both branches start with the quote that closes the fill value. The outline is at least 0.06
    // mm, or 12% of the shorter side: a 1.5 by 0.6 mm pad gets 0.072 mm.
    const std::string outline = swappable
                                    ? "\" class=\"swappable\" stroke=\"#30f0f0\" stroke-width=\"" +
                                          SvgNumber(std::max(0.06, std::min(w, h) * 0.12)) + "\""
                                    : "\"";
    if (pad->ShapeKind() == host::PadShape::Rectangular) {
        out << "<rect x=\"" << SvgNumber(x - w / 2) << "\" y=\"" << SvgNumber(y - h / 2)
            << "\" width=\"" << SvgNumber(w) << "\" height=\"" << SvgNumber(h) << "\" fill=\""
            << colour << outline << "/>\n";
    } else {
        const double r = std::min(w, h) / 2;
        out << "<rect x=\"" << SvgNumber(x - w / 2) << "\" y=\"" << SvgNumber(y - h / 2)
            << "\" width=\"" << SvgNumber(w) << "\" height=\"" << SvgNumber(h) << "\" rx=\""
            << SvgNumber(r) << "\" ry=\"" << SvgNumber(r) << "\" fill=\"" << colour << outline
            << "/>\n";
    }
    // Multi-layer pads get a dark hole with a quarter of the shorter side as its radius.
    if (pad->LayerOf() == host::eMultiLayer) {
        out << "<circle cx=\"" << SvgNumber(x) << "\" cy=\"" << SvgNumber(y) << "\" r=\""
            << SvgNumber(std::min(w, h) / 4) << "\" fill=\"#101010\"/>\n";
    }
}

// Bounds are given as left, bottom, right, top. An empty board gets a 10 mm square at the origin.
// Otherwise the bounds start inverted, so the first object's extent replaces them.
geom::Bounds Extent(const std::vector<Primitive*>& objects) {
    if (objects.empty()) return {0, 0, 10 * kUnitsPerMm, 10 * kUnitsPerMm};
    geom::Bounds b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (Primitive* prim : objects) {
        const geom::Bounds e = prim->Extent();
        b = {std::min(b.left, e.left), std::min(b.bottom, e.bottom), std::max(b.right, e.right),
             std::max(b.top, e.top)};
    }
    return b;
}

}  // namespace

// Gives the same numbers the legend shows: straight-line lengths, and every crossing pair whatever
// the mark cap.
RatsnestSummary SummariseRatsnest(Board& board) {
    const std::vector<Line> lines = ShownLines(board);
    RatsnestSummary summary;
    summary.connections = static_cast<int>(lines.size());
    for (const Line& l : lines) summary.totalLength += std::hypot(l.a.x - l.b.x, l.a.y - l.b.y);
    summary.crossings = FindCrossings(lines).pairs;
    return summary;
}

// Commit is reached only when drawing returns without throwing.
void WriteBoardSvg(Board& board, const std::string& path, const std::string& title) {
    files::OutputFile file(path);
    DrawBoardSvg(board, file.Stream(), title);
    file.Commit();
}

// Repeats the summary itself so that the one FindCrossings result serves both the legend count and
// the line colours.
void DrawBoardSvg(Board& board, std::ostream& out, const std::string& title) {
    const std::vector<Line> lines = ShownLines(board);
    const Crossings crossings = FindCrossings(lines);
    RatsnestSummary summary;
    summary.connections = static_cast<int>(lines.size());
    for (const Line& l : lines) summary.totalLength += std::hypot(l.a.x - l.b.x, l.a.y - l.b.y);
    summary.crossings = crossings.pairs;

    std::vector<Primitive*> objects;
    // Only listed objects are drawn and set the extent; the ratsnest lines come from the
    // connections unfiltered.
    for (Primitive* prim : board.Objects())
        if (board.Listed(prim)) objects.push_back(prim);
    const geom::Bounds extent = Extent(objects);

    // Every size follows the board's, so small and large boards read alike.
    const double boardW = Frame::L(extent.right - extent.left);
    const double boardH = Frame::L(extent.top - extent.bottom);
    // span is at least 1 mm, so tiny or empty boards still get usable sizes.
    const double span = std::max({boardW, boardH, 1.0});
    // A 100 by 60 mm board gives span 100, font 3.5, title 4.9, margin 5 and header 9.8, all in
    // mm.
    const double font = std::clamp(span * 0.035, 0.8, 12.0);
    const double titleFont = font * 1.4;
    const double margin = std::max(span * 0.05, font);
    const double header = titleFont * 2;
    const double charWidth = 0.6;  // of the font size, for sans-serif text
    // The widest of three: the board plus margins, the title at an estimated 0.6 font widths per
    // character, and 26 characters of legend text. For the board above with a 20-character title,
    // these are 110, 68.8 and 64.6, so the width is 110.
    const double width =
        std::max({boardW + 2 * margin,
                  static_cast<double>(title.size()) * charWidth * titleFont + 2 * margin,
                  26 * charWidth * font + 2 * margin});
    // Centres the board across the width: (110 - 100) / 2 = 5 mm in, and header + margin = 14.8 mm
    // down.
    const Frame f(extent, (width - boardW) / 2, header + margin);

    // The legend: three lines of numbers, then the layer swatches in rows.
    std::map<int, std::vector<Primitive*>> byLayer;
    // Only tracks, arcs, fills and regions go into byLayer; pads and vias are drawn in their own
    // groups later.
    for (Primitive* prim : objects) {
        const int k = prim->Kind();
        if (k == host::eTrackObject || k == host::eArcObject || k == host::eFillObject ||
            k == host::eRegionObject)
            byLayer[prim->LayerOf()].push_back(prim);
    }
    // Bottom comes first, then the other layers in ascending layer number as the map holds them,
    // then top last so it paints over the rest.
    std::vector<int> drawOrder;
    if (byLayer.count(host::eBottomLayer)) drawOrder.push_back(host::eBottomLayer);
    for (const auto& [layer, prims] : byLayer)
        if (layer != host::eTopLayer && layer != host::eBottomLayer) drawOrder.push_back(layer);
    if (byLayer.count(host::eTopLayer)) drawOrder.push_back(host::eTopLayer);
    struct Swatch {
        std::string name;
        std::string colour;
        bool outline;
        double x, y;
    };
    std::vector<Swatch> swatches;
    for (int layer : drawOrder)
        swatches.push_back({LayerNameText(layer), LayerColour(layer), false, 0, 0});
    // The multi-layer and swappable swatches are always added, since pads of those kinds can
    // appear without any copper on their layer.
    swatches.push_back(
        {LayerNameText(host::eMultiLayer), LayerColour(host::eMultiLayer), false, 0, 0});
    swatches.push_back({"swappable", "#30f0f0", true, 0, 0});
    // Below the board, leaving room for the three legend lines of 1.5 font each before the
    // swatches start.
    const double legendTop = header + boardH + 2 * margin + font;
    const double swatchFont = font * 0.8;
    double sx = margin, sy = legendTop + 3 * 1.5 * font;
    // Swatches flow left to right. A row wraps only when it already holds one and the next would
    // pass the right margin, so a swatch wider than the row still gets a row of its own.
    for (Swatch& sw : swatches) {
        const double need =
            swatchFont * 1.4 + static_cast<double>(sw.name.size()) * charWidth * swatchFont;
        if (sx > margin && sx + need > width - margin) {
            sx = margin;
            sy += swatchFont * 1.6;
        }
        sw.x = sx;
        sw.y = sy;
        sx += need + swatchFont * 1.5;
    }
    // The height ends one swatch row and a margin below the last row, so the legend sets the
    // drawing's bottom.
    const double height = sy + swatchFont * 1.6 + margin;
    // Scales the pixel size so the longer side is about 1400 px, kept between 2 and 40 px per mm;
    // a 110 mm wide drawing gets about 12.7.
    const double pxPerMm = std::clamp(1400.0 / std::max(width, height), 2.0, 40.0);

    // Nothing is stroked unless it says so (simple renderers stroke by default).
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << SvgNumber(width * pxPerMm)
        << "\" height=\"" << SvgNumber(height * pxPerMm) << "\" viewBox=\"0 0 " << SvgNumber(width)
        << " " << SvgNumber(height)
        << "\" stroke=\"none\" font-family=\"Helvetica, Arial, sans-serif\">\n";
    out << "<rect x=\"0\" y=\"0\" width=\"" << SvgNumber(width) << "\" height=\""
        << SvgNumber(height) << "\" fill=\"#1e1e1e\"/>\n";
    // The title baseline sits at 1.3 title heights, inside the header of two title heights.
    out << "<text x=\"" << SvgNumber(margin) << "\" y=\"" << SvgNumber(titleFont * 1.3)
        << "\" font-size=\"" << SvgNumber(titleFont) << "\" font-weight=\"bold\" fill=\"#f0f0f0\">"
        << SvgEscape(title) << "</text>\n";
    // The substrate, a margin's half around the copper.
    out << "<rect x=\"" << SvgNumber(f.X(extent.left) - margin / 2) << "\" y=\""
        << SvgNumber(header + margin / 2) << "\" width=\"" << SvgNumber(boardW + margin)
        << "\" height=\"" << SvgNumber(boardH + margin) << "\" rx=\"" << SvgNumber(margin / 4)
        << "\" fill=\"#0f3d22\" stroke=\"#2f6d42\" stroke-width=\"" << SvgNumber(margin / 20)
        << "\"/>\n";

    // Copper from the bottom up: bottom, inner layers, top; then multi-layer objects.
    for (int layer : drawOrder) {
        // Layer groups are identified by layer number, one group per entry of drawOrder.
        out << "<g id=\"layer-" << layer << "\" opacity=\"0.85\">\n";
        for (Primitive* prim : byLayer[layer]) DrawPrimitive(out, f, prim, LayerColour(layer));
        out << "</g>\n";
    }

    out << "<g id=\"pads\">\n";
    for (Primitive* prim : objects) {
        if (prim->Kind() != host::ePadObject) continue;
        auto* pad = static_cast<Pad*>(prim);
        const Component* owner = pad->ComponentOf();
        // Outlined when the owning component allows pin or part swapping; pads without a component
        // are never outlined.
        DrawPad(out, f, pad, owner && (owner->PinSwap() || owner->PartSwap()));
    }
    out << "</g>\n<g id=\"vias\">\n";
    for (Primitive* prim : objects) {
        if (prim->Kind() != host::eViaObject) continue;
        auto* via = static_cast<Via*>(prim);
        // A via is drawn as a grey disc of its size with a dark centre of half the radius.
        const double x = f.X(via->CentreX()), y = f.Y(via->CentreY()), r = f.L(via->Size()) / 2;
        out << "<circle cx=\"" << SvgNumber(x) << "\" cy=\"" << SvgNumber(y) << "\" r=\""
            << SvgNumber(r) << "\" fill=\"#b8b8b8\"/>\n<circle cx=\"" << SvgNumber(x) << "\" cy=\""
            << SvgNumber(y) << "\" r=\"" << SvgNumber(r / 2) << "\" fill=\"#101010\"/>\n";
    }
    const double labelFont = font * 0.55;
    out << "</g>\n<g id=\"designators\" font-size=\"" << SvgNumber(labelFont)
        << "\" fill=\"#e8e8e8\" text-anchor=\"middle\">\n";
    // Each designator is centred over its component's pads, just above the highest pad edge.
    // Because y is flipped, subtracting from f.Y(top) moves the text up. Components without pads
    // get no label.
    for (Component* component : board.Components()) {
        if (component->Pads().empty()) continue;
        double top = std::numeric_limits<double>::lowest(),
               left = std::numeric_limits<double>::max(),
               right = std::numeric_limits<double>::lowest();
        for (Pad* pad : component->Pads()) {
            const geom::Bounds e = pad->Extent();
            top = std::max(top, e.top);
            left = std::min(left, e.left);
            right = std::max(right, e.right);
        }
        out << "<text x=\"" << SvgNumber(f.X((left + right) / 2)) << "\" y=\""
            << SvgNumber(f.Y(top) - labelFont * 0.4) << "\">" << SvgEscape(component->Designator())
            << "</text>\n";
    }

    // Ratsnest lines are 1/400 of the span wide, kept between 0.04 and 0.5 mm; the 100 mm board
    // gets 0.25 mm.
    const double lineWidth = std::clamp(span / 400, 0.04, 0.5);
    out << "</g>\n<g id=\"ratsnest\" stroke-linecap=\"round\">\n";
    // crossed shares the lines' indices, so a line is red when it crosses any other line,
    // including crossings past the mark cap.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out << "<line x1=\"" << SvgNumber(f.X(lines[i].a.x)) << "\" y1=\""
            << SvgNumber(f.Y(lines[i].a.y)) << "\" x2=\"" << SvgNumber(f.X(lines[i].b.x))
            << "\" y2=\"" << SvgNumber(f.Y(lines[i].b.y)) << "\" stroke=\""
            << (crossings.crossed[i] ? "#ff4040" : "#f0e68c") << "\" stroke-width=\""
            << SvgNumber(lineWidth) << "\"/>\n";
    }
    for (geom::Vec p : crossings.points) {
        out << "<circle cx=\"" << SvgNumber(f.X(p.x)) << "\" cy=\"" << SvgNumber(f.Y(p.y))
            << "\" r=\"" << SvgNumber(lineWidth * 1.8) << "\" fill=\"#ff4040\"/>\n";
    }
    out << "</g>\n";

    // The legend: what the connections amount to, and the colour of each layer drawn.
    const design::DisplayUnit unit = board.Unit();
    out << "<g id=\"legend\" font-size=\"" << SvgNumber(font) << "\" fill=\"#f0f0f0\">\n";
    const std::string texts[] = {"Connections: " + std::to_string(summary.connections),
                                 "Total length: " + LengthText(summary.totalLength, unit),
                                 "Crossings: " + std::to_string(summary.crossings)};
    // The baselines step by 1.5 font, filling the 3 × 1.5 font reserved above the first swatch
    // row.
    for (int i = 0; i < 3; ++i) {
        out << "<text x=\"" << SvgNumber(margin) << "\" y=\""
            << SvgNumber(legendTop + font + i * 1.5 * font) << "\">" << SvgEscape(texts[i])
            << "</text>\n";
    }
    for (const Swatch& sw : swatches) {
        const double side = swatchFont;
        out << "<rect x=\"" << SvgNumber(sw.x) << "\" y=\"" << SvgNumber(sw.y) << "\" width=\""
            << SvgNumber(side) << "\" height=\"" << SvgNumber(side) << "\" ";
        // Only the swappable swatch is hollow, matching the pads' outline rather than a layer's
        // fill.
        if (sw.outline) {
            out << "fill=\"none\" stroke=\"" << sw.colour << "\" stroke-width=\""
                << SvgNumber(side / 6) << "\"/>\n";
        } else {
            out << "fill=\"" << sw.colour << "\"/>\n";
        }
        out << "<text x=\"" << SvgNumber(sw.x + side * 1.4) << "\" y=\""
            << SvgNumber(sw.y + side * 0.9) << "\" font-size=\"" << SvgNumber(swatchFont) << "\">"
            << SvgEscape(sw.name) << "</text>\n";
    }
    out << "</g>\n</svg>\n";
}

}  // namespace hostapp
