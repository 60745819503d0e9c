/*
 * Measures the board's ratsnest: the total length of its connection lines, how many pairs of lines
 * cross, and, for each pin swap group, how far its pads are from their nets compared with the best
 * one-to-one assignment. MeasureRatsnest first pairs board components marked for pin swap with the
 * schematic pins that carry a pinSwap id. It measures each group of at least two pads and marks
 * their nets as movable. It then turns every connection into a Line and counts crossings with a
 * sweep over lines sorted by left edge. Group measures price pad-to-net pairs and solve them with
 * HungarianAssignment.
 */
#include "hostapp/measure/RatsnestMeasure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "host/LineCrossing.h"
#include "hostapp/board/Board.h"
#include "hostapp/board/BoardObjects.h"

namespace hostapp {

namespace {

struct Line {
    double x1, y1, x2, y2;
    host::Layer l1, l2;
    bool movable = false;  // of a net that some pin swap group carries
};

// Gives the sign of the cross product of b-a and c-a: +1 or -1 for the two sides of the line a→b,
// and 0 when c lies on it. Coordinates are truncated to whole numbers first, so fractions are
// ignored.
int Side(double ax, double ay, double bx, double by, double cx, double cy) {
    // Whole units: in 64-bit integers the products are exact for boards up to 7 m across.
    auto w = [](double a, double b) {
        return static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
    };
    const std::int64_t v = w(bx, ax) * w(cy, ay) - w(by, ay) * w(cx, ax);
    return (v > 0) - (v < 0);
}

// A proper crossing needs each segment's ends strictly on opposite sides of the other, so touching
// at an end or overlapping along one line does not count. Example: (0,0)-(2,2) and (0,2)-(2,0)
// cross properly, but (0,0)-(2,2) and (2,2)-(4,0) do not.
bool Proper(const Line& p, const Line& q) {
    return Side(p.x1, p.y1, p.x2, p.y2, q.x1, q.y1) * Side(p.x1, p.y1, p.x2, p.y2, q.x2, q.y2) <
               0 &&
           Side(q.x1, q.y1, q.x2, q.y2, p.x1, p.y1) * Side(q.x1, q.y1, q.x2, q.y2, p.x2, p.y2) < 0;
}

// Skips lines of zero length and any pair joining the same two points in either direction. Layers
// and geometry are then left to LayersMayMeet and SegmentsIntersect.
bool Counted(const Line& p, const Line& q) {
    auto same = [](double ax, double ay, double bx, double by) { return ax == bx && ay == by; };
    if (same(p.x1, p.y1, p.x2, p.y2) || same(q.x1, q.y1, q.x2, q.y2)) return false;
    if ((same(p.x1, p.y1, q.x1, q.y1) && same(p.x2, p.y2, q.x2, q.y2)) ||
        (same(p.x1, p.y1, q.x2, q.y2) && same(p.x2, p.y2, q.x1, q.y1)))
        return false;
    if (!host::LayersMayMeet(p.l1, p.l2, q.l1, q.l2)) return false;
    return host::SegmentsIntersect(p.x1, p.y1, p.x2, p.y2, q.x1, q.y1, q.x2, q.y2);
}

void CountCrossings(const std::vector<Line>& lines, RatsnestMeasure& m) {
    // Sorted by left edge, a line meets only those that start before its right edge.
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto left = [&](std::size_t i) { return std::min(lines[i].x1, lines[i].x2); };
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
    // Each pair is visited once. The inner loop stops at the first line whose left edge passes p's
    // right edge, since the sort means no later line can overlap p in x.
    for (std::size_t a = 0; a < order.size(); ++a) {
        const Line& p = lines[order[a]];
        const double right = std::max(p.x1, p.x2);
        for (std::size_t b = a + 1; b < order.size() && left(order[b]) <= right; ++b) {
            const Line& q = lines[order[b]];
            m.countedCrossings += Counted(p, q);
            if (Proper(p, q)) {
                ++m.properCrossings;
                // A proper crossing is movable when either of its lines belongs to a net a swap
                // may move.
                m.movableCrossings += p.movable || q.movable;
            }
        }
    }
}

// Primitives that are not of the app's Primitive type add no anchors.
std::vector<Anchor> AnchorsOf(const std::vector<host::IPCB_Primitive*>& piece) {
    std::vector<Anchor> anchors;
    for (host::IPCB_Primitive* prim : piece)
        if (const auto* p = dynamic_cast<const Primitive*>(prim)) p->AddAnchors(anchors);
    return anchors;
}

// Gives the shortest distance from any anchor of `from` to any anchor of `to`. If either list is
// empty the result is 0 rather than infinity, so a pairing with nothing to reach costs nothing.
double Nearest(const std::vector<Anchor>& from, const std::vector<Anchor>& to) {
    double best = std::numeric_limits<double>::infinity();
    for (const Anchor& a : from)
        for (const Anchor& b : to)
            best = std::min(best, std::hypot(a.at.x - b.at.x, a.at.y - b.at.y));
    return std::isinf(best) ? 0 : best;
}

// Compares only the text after the last backslash. A string with none is compared whole, because
// rfind's npos plus one wraps to 0.
bool SameComponentId(const std::string& a, const std::string& b) {
    auto last = [](const std::string& s) { return s.substr(s.rfind('\\') + 1); };
    return last(a) == last(b);
}

// Collects, for each pad, the anchors of the connected piece that holds it (own), and, for each
// net, the anchors of pieces holding none of the group's pads (outside). cost[r][c] is then the
// shortest distance from pad r's piece to the outside of pad c's net, which is the price of moving
// c's net onto pad r.
GroupMeasure MeasureGroup(const std::string& component, const std::string& id,
                          const std::vector<Pad*>& pads) {
    GroupMeasure g{component, id, pads.size(), 0, 0, {}};
    std::vector<Net*> nets;
    for (Pad* pad : pads) nets.push_back(pad->NetOf());
    // Per net: the anchors of its pieces that hold none of the group's pads.
    std::unordered_map<const Net*, std::vector<Anchor>> outside;
    std::vector<std::vector<Anchor>> own(pads.size());
    for (Net* net : nets) {
        // A net shared by two pads of the group is gathered only once. A pad without a net leaves
        // its whole column at cost 0.
        if (!net || outside.count(net)) continue;
        std::vector<Anchor>& reach = outside[net];
        for (const auto& piece : net->ConnectedPieces()) {
            const auto holds = [&](const Pad* pad) {
                return std::find(piece.begin(), piece.end(),
                                 static_cast<host::IPCB_Primitive*>(const_cast<Pad*>(pad))) !=
                       piece.end();
            };
            bool mine = false;
            for (std::size_t i = 0; i < pads.size(); ++i)
                if (holds(pads[i])) {
                    // When one piece holds several pads of the group, each of those pads gets that
                    // piece's anchors.
                    own[i] = AnchorsOf(piece);
                    mine = true;
                }
            if (!mine) {
                const std::vector<Anchor> anchors = AnchorsOf(piece);
                reach.insert(reach.end(), anchors.begin(), anchors.end());
            }
        }
    }
    const std::size_t n = pads.size();
    std::vector<double> cost(n * n, 0);
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < n; ++c)
            if (nets[c]) cost[r * n + c] = Nearest(own[r], outside[nets[c]]);
    // The diagonal keeps every pad on its own net, so length is the current cost. The assignment
    // finds the least total over all permutations, so lowerBound never exceeds length. Example:
    // costs [[5,1],[1,5]] give length 10 and lowerBound 2, with the two pads swapped.
    for (std::size_t r = 0; r < n; ++r) g.length += cost[r * n + r];
    const std::vector<int> best = HungarianAssignment(cost, n, n);
    for (std::size_t r = 0; r < n; ++r) {
        const auto c = static_cast<std::size_t>(best[r]);
        g.lowerBound += cost[r * n + c];
        // Pairs each pad name with the net the assignment gives it, or the empty string when that
        // column's pad has no net.
        g.bestNets.emplace_back(pads[r]->PadName(), nets[c] ? nets[c]->NetName() : "");
    }
    return g;
}

}  // namespace

// Solves minimum-cost assignment with row and column potentials. Rows are added one at a time;
// each one grows a tree of tight columns until it reaches a free column, and the path back is then
// flipped. cost is row-major, rows by cols, and MeasureGroup calls it with rows equal to cols.
std::vector<int> HungarianAssignment(const std::vector<double>& cost, std::size_t rows,
                                     std::size_t cols) {
    // Potentials u (rows) and v (cols), 1-based with column 0 as the free start.
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> u(rows + 1, 0), v(cols + 1, 0);
    std::vector<std::size_t> owner(cols + 1, 0), way(cols + 1, 0);
    for (std::size_t i = 1; i <= rows; ++i) {
        // Column 0 is a dummy holding the new row, and the search starts from it.
        owner[0] = i;
        std::size_t j0 = 0;
        std::vector<double> minv(cols + 1, inf);
        std::vector<char> used(cols + 1, 0);
        do {
            used[j0] = 1;
            const std::size_t i0 = owner[j0];
            double delta = inf;
            std::size_t j1 = 0;
            for (std::size_t j = 1; j <= cols; ++j) {
                if (used[j]) continue;
                // This is the reduced cost of row i0 at column j under the current potentials.
                const double cur = cost[(i0 - 1) * cols + (j - 1)] - u[i0] - v[j];
                if (cur < minv[j]) {
                    minv[j] = cur;
                    way[j] = j0;
                }
                // delta ends as the smallest reduced cost to any column not yet in the tree, and
                // j1 as that column.
                if (minv[j] < delta) {
                    delta = minv[j];
                    j1 = j;
                }
            }
            // Shifting the potentials by delta keeps every tree edge at reduced cost zero and
            // makes column j1 tight.
            for (std::size_t j = 0; j <= cols; ++j) {
                if (used[j]) {
                    u[owner[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (owner[j0] != 0);
        // Walks back along way, moving each column's owner one step, which adds the new row to the
        // matching along that path.
        do {
            const std::size_t j1 = way[j0];
            owner[j0] = owner[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    // owner maps each column to a 1-based row; here it is turned into a 0-based column for each
    // row, and any row left unmatched stays at -1.
    std::vector<int> columnOfRow(rows, -1);
    for (std::size_t j = 1; j <= cols; ++j)
        if (owner[j] != 0) columnOfRow[owner[j] - 1] = static_cast<int>(j - 1);
    return columnOfRow;
}

RatsnestMeasure MeasureRatsnest(Board& board, const design::DesignData& design) {
    RatsnestMeasure m;
    // The nets a swap may move: a group's pins exchange them, and with them each net's lines.
    std::unordered_set<const Net*> swappedNets;
    if (design.board) {
        for (const design::BoardComponentData& bc : design.board->components) {
            // Only components marked for pin swap form groups.
            if (!bc.pinSwap) continue;
            // Pin swap ids of the component's schematic pins, by pin designator.
            std::map<std::string, std::vector<std::string>> pinsOfGroup;
            // Schematic pins are matched by the last backslash-separated part of the unique id, so
            // pins from several sheets can join one group, keyed by their pinSwap id.
            for (const design::SheetData& sheet : design.schematics)
                for (const design::SchComponentData& sc : sheet.components)
                    if (SameComponentId(sc.uniqueId, bc.uniqueId))
                        for (const design::SchPinData& pin : sc.pins)
                            if (!pin.pinSwap.empty())
                                pinsOfGroup[pin.pinSwap].push_back(pin.designator);
            const Component* component = nullptr;
            for (const Component* c : board.Components())
                if (c->Designator() == bc.designator) component = c;
            if (!component) continue;
            for (const auto& [id, names] : pinsOfGroup) {
                std::vector<Pad*> pads;
                for (Pad* pad : component->Pads())
                    if (std::find(names.begin(), names.end(), pad->PadName()) != names.end())
                        pads.push_back(pad);
                // A group with fewer than two pads on the board has nothing to swap, so it is
                // neither measured nor marked.
                if (pads.size() < 2) continue;
                for (Pad* pad : pads)
                    if (const Net* net = pad->NetOf()) swappedNets.insert(net);
                m.groups.push_back(MeasureGroup(bc.designator, id, pads));
            }
        }
    }

    std::vector<Line> lines;
    for (Connection* c : board.Connections()) {
        // Each Connection is read through the host connection interface for its ends and layers.
        auto* line = static_cast<host::IPCB_Connection*>(c);
        lines.push_back({static_cast<double>(line->X1()), static_cast<double>(line->Y1()),
                         static_cast<double>(line->X2()), static_cast<double>(line->Y2()),
                         line->Layer1(), line->Layer2(), swappedNets.count(c->NetOf()) > 0});
        // length sums the straight-line lengths of all connections, movable or not.
        m.length +=
            std::hypot(lines.back().x1 - lines.back().x2, lines.back().y1 - lines.back().y2);
    }
    m.lines = lines.size();
    CountCrossings(lines, m);
    return m;
}

}  // namespace hostapp
