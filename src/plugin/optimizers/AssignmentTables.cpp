/*
 * Builds, for each pin swap group, a table of the nearest-point segment and its length between
 * every subnet and every net slot, and keeps one index of connection lines so crossings can be
 * counted near a line instead of over the whole board. The lines are the board's connections,
 * spanning trees over fixed copper, and one line per group subnet. TAssignmentTables' constructor
 * builds the tables; IndexLines then adds the fixed lines and one line per subnet at its current
 * slot, and lays the grids; only after that does AssignSlot move a subnet's line. Every counting
 * query stamps each line id with the current visit_, so a line lying in several cells is tested
 * once per query.
 */
#include "plugin/optimizers/AssignmentTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/Pcb.h"
#include "plugin/model/Geometry.h"

namespace tessaro {

namespace {

constexpr double Far = std::numeric_limits<double>::infinity();

TPoint At(const THotSpot* h) {
    return {h->X, h->Y};
}

// The subtraction is done in double, so coordinates far apart cannot overflow int32, and neither
// can the squares.
double Distance(TPoint a, TPoint b) {
    const double dx = static_cast<double>(a.X) - b.X;
    const double dy = static_cast<double>(a.Y) - b.Y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Tries every pair, keeping the first pair that is strictly closest. If either side is empty, no
// pair is tried: the segment stays absent and the length is 0, not infinity.
TSegment Nearest(const std::vector<TPoint>& from, const std::vector<TPoint>& to, double& length) {
    TSegment best;
    length = Far;
    for (TPoint a : from)
        for (TPoint b : to) {
            const double d = Distance(a, b);
            if (d < length) {
                length = d;
                best = {a, b, true};
            }
        }
    if (!best.Present) length = 0;
    return best;
}

// BestHotSpot is used only when the subnet has no hot spots at all, so a subnet with neither
// yields an empty list.
std::vector<TPoint> PointsOf(const TSwapSubNet* s) {
    std::vector<TPoint> points;
    for (const THotSpot* h : s->HotSpots.InOrder()) points.push_back(At(h));
    if (points.empty() && s->BestHotSpot) points.push_back(At(s->BestHotSpot));
    return points;
}

namespace {

// PrepareGroup runs before the group's SubNets and Nets are read. Both tables are row-major, with
// entry r * Slots + c. A null net gives an empty reach list, so its column holds length 0 and
// absent segments.
TGroupTable BuildTable(TSwapDataSet& d, TSwapGroup* group) {
    d.PrepareGroup(group);
    TGroupTable t;
    t.Group = group;
    t.SubNets = group->SubNets;
    t.Slots = group->Nets.size();
    std::vector<std::vector<TPoint>> reach(t.Slots);
    for (std::size_t c = 0; c < t.Slots; ++c)
        if (const TSwapNet* net = group->Nets[c])
            for (const THotSpot* h : net->HotSpots)
                if (h) reach[c].push_back(At(h));
    t.Length.assign(t.SubNets.size() * t.Slots, 0);
    t.Segment.assign(t.SubNets.size() * t.Slots, TSegment{});
    for (std::size_t r = 0; r < t.SubNets.size(); ++r) {
        const std::vector<TPoint> own = PointsOf(t.SubNets[r]);
        for (std::size_t c = 0; c < t.Slots; ++c)
            t.Segment[r * t.Slots + c] = Nearest(own, reach[c], t.Length[r * t.Slots + c]);
    }
    return t;
}

}  // namespace

// ---- The board's lines ---------------------------------------------------------------------

void TRatsnestLines::AddBoardLines(host::IPCB_Board* board, host::IPCB_Net* skip) {
    // Takes connection objects on the layers from top to connect, leaving out the lines of `skip`
    // when it is given.
    if (!board) return;
    auto it = board->BoardIterator_Create();
    it->AddFilter_ObjectSet(host::MkSet(host::eConnectionObject));
    it->AddFilter_LayerSet(host::LayerSet::Range(host::eTopLayer, host::eConnectLayer));
    for (host::IPCB_Primitive* prim = it->FirstPCBObject(); prim; prim = it->NextPCBObject()) {
        auto* c = dynamic_cast<host::IPCB_Connection*>(prim);
        if (!c || (skip && c->Net() == skip)) continue;
        Add({{c->X1(), c->Y1()}, {c->X2(), c->Y2()}, true});
    }
}

// Prim's algorithm over the pieces. best[q] holds the shortest distance yet found from any joined
// piece to q, and edge[q] holds that segment. Each step joins `next` and adds its edge; step 0
// joins piece 0 with no edge. For n pieces this adds n - 1 lines. On the last step no piece is
// left to pick, so `next` becomes n and the loop ends.
void TRatsnestLines::AddSpanningTree(const std::vector<std::vector<TPoint>>& pieces) {
    if (pieces.size() < 2) return;
    std::vector<bool> joined(pieces.size(), false);
    std::vector<double> best(pieces.size(), Far);
    std::vector<TSegment> edge(pieces.size());
    std::size_t next = 0;
    for (std::size_t step = 0; step < pieces.size(); ++step) {
        joined[next] = true;
        if (step > 0) Add(edge[next]);
        std::size_t pick = pieces.size();
        for (std::size_t q = 0; q < pieces.size(); ++q) {
            if (joined[q]) continue;
            double d2 = 0;
            const TSegment e = Nearest(pieces[next], pieces[q], d2);
            if (d2 < best[q]) {
                best[q] = d2;
                edge[q] = e;
            }
            if (pick == pieces.size() || best[q] < best[pick]) pick = q;
        }
        next = pick;
    }
}

// Movable subnets (those in a pin group) are left out here, because IndexLines adds their lines
// itself. The copper of PinSwapNet is left out of the board's lines.
void TRatsnestLines::AddFixedLines(TSwapDataSet& d) {
    AddBoardLines(d.Board(), d.PinSwapNet);
    // The model's nets are hidden during the run; the copper of theirs that no group moves is
    // joined as the host joins pieces: a spanning tree along the nearest points.
    for (const auto& entry : d.Nets) {
        std::vector<std::vector<TPoint>> pieces;
        for (const TSwapSubNet* s : entry.second->SubNets)
            if (!s->PinGroup()) {
                std::vector<TPoint> points = PointsOf(s);
                if (!points.empty()) pieces.push_back(std::move(points));
            }
        AddSpanningTree(pieces);
    }
}

// stamp_ grows with lines_, so every returned id indexes both vectors.
std::uint32_t TRatsnestLines::Add(const TSegment& segment) {
    lines_.push_back(segment);
    stamp_.push_back(0);
    return static_cast<std::uint32_t>(lines_.size() - 1);
}

// Lays both grids over the bounding box of all present ends. An index run on no present line uses
// the box 0..0.
void TRatsnestLines::Index() {
    std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const TSegment& s : lines_) {
        if (!s.Present) continue;
        for (TPoint p : {s.A, s.B}) {
            minX = any ? std::min<std::int64_t>(minX, p.X) : p.X;
            maxX = any ? std::max<std::int64_t>(maxX, p.X) : p.X;
            minY = any ? std::min<std::int64_t>(minY, p.Y) : p.Y;
            maxY = any ? std::max<std::int64_t>(maxY, p.Y) : p.Y;
            any = true;
        }
    }
    // About one line per cell; a line outside the area later falls into the border cells,
    // which keeps every crossing pair in a shared cell.
    const auto side = static_cast<std::int64_t>(
        std::clamp(1.5 * std::sqrt(static_cast<double>(lines_.size())), 1.0, 2048.0));
    // Example: 10000 lines give side 1.5 * 100 = 150 cells. With an extent of 300000 units, the
    // cell is (300000 + 150) / 150 = 2001, and 150 cells of 2001 cover the extent.
    const std::int64_t cell = (std::max(maxX - minX, maxY - minY) + side) / side;
    cells_.Lay(minX, minY, maxX, maxY, cell);
    // Ends crowd where the pins are; a finer grid keeps a thin strip's cells to the few ends
    // near it.
    ends_.Lay(minX, minY, maxX, maxY, cell / EndGridFactor);
    // Every line is then placed fresh; the moves recorded so far no longer apply to this grid.
    moved_.clear();
    for (std::uint32_t i = 0; i < lines_.size(); ++i) Place(i, true);
}

template <class Visit>
void TRatsnestLines::ForCells(const TSegment& s, Visit visit) {
    if (s.Present) cells_.ForSegment(s.A, s.B, visit);
}

template <class Visit>
void TRatsnestLines::VisitNear(const TSegment& s, Visit visit) {
    ForCells(s, [&](std::vector<std::uint32_t>& cell) {
        for (std::uint32_t id : cell) visit(id);
    });
}

// Adds the line to, or removes it from, each cell it passes through in cells_ and the cells of
// both its ends in ends_. When both ends share a cell, that cell is changed only once. An absent
// line is in no cell.
void TRatsnestLines::Place(std::uint32_t line, bool insert) {
    const TSegment& s = lines_[line];
    const auto place = [&](TCellGrid& grid, TCellGrid::TCell& cell) {
        if (insert)
            grid.Insert(cell, line);
        else
            grid.Erase(cell, line);
    };
    if (s.Present)
        cells_.ForSegment(
            s.A, s.B, [&](TCellGrid::TCell& cell) { place(cells_, cell); }, insert);
    if (!s.Present) return;
    TCellGrid::TCell& a = ends_.CellOf(s.A);
    TCellGrid::TCell& b = ends_.CellOf(s.B);
    place(ends_, a);
    if (&b != &a) place(ends_, b);
}

// Before Index the grids are empty, so only the segment is replaced. After it, the line is erased
// from the grid using its old segment and only then reassigned, so the erase reaches the cells it
// actually occupies; old and new segments are also recorded in moved_.
void TRatsnestLines::Move(std::uint32_t line, const TSegment& segment) {
    if (cells_.Empty()) {
        lines_[line] = segment;
        return;
    }
    moved_.push_back({line, lines_[line], segment});
    Place(line, false);
    lines_[line] = segment;
    Place(line, true);
}

// The skipped ids are stamped first, so they are never counted. Once the count passes the limit,
// the remaining cells are passed over; a result above the limit is therefore only a lower bound.
std::int32_t TRatsnestLines::CountCrossings(const TSegment& segment, const std::uint32_t* skip,
                                            std::size_t skipCount, std::int32_t limit) {
    ++visit_;
    for (std::size_t k = 0; k < skipCount; ++k) stamp_[skip[k]] = visit_;
    std::int32_t count = 0;
    if (!segment.Present || cells_.Empty()) return 0;
    const TCrossTest test(segment);
    ForCells(segment, [&](std::vector<std::uint32_t>& cell) {
        if (count > limit) return;
        for (std::uint32_t id : cell) {
            if (stamp_[id] == visit_) continue;
            stamp_[id] = visit_;
            count += static_cast<std::int32_t>(test.Crosses(lines_[id]));
        }
    });
    return count;
}

// Gives the number of lines `to` crosses minus those `from` crosses. A line that enters neither
// triangle and lies along neither joining side crosses both or neither, adding 0, so only lines
// near the strip are tested. When the second ends coincide, the strip is a single triangle.
std::int32_t TRatsnestLines::CountChange(const TSegment& from, const TSegment& to,
                                         const std::uint32_t* skip, std::size_t skipCount) {
    ++visit_;
    for (std::size_t k = 0; k < skipCount; ++k) stamp_[skip[k]] = visit_;
    std::int32_t change = 0;
    const TCrossTest toTest(to), fromTest(from);
    const auto test = [&](std::vector<std::uint32_t>& cell) {
        for (std::uint32_t id : cell) {
            if (stamp_[id] == visit_) continue;
            stamp_[id] = visit_;
            const TSegment& line = lines_[id];
            change += static_cast<std::int32_t>(toTest.Crosses(line)) -
                      static_cast<std::int32_t>(fromTest.Crosses(line));
        }
    };
    // The strip is cut by the segment from `from`'s first end to `to`'s second into two
    // triangles, each between two of the three segments. A line that crosses one side of a
    // triangle and not the other either leaves through the third side or ends inside.
    const bool sameEnd = from.B.X == to.B.X && from.B.Y == to.B.Y;
    ForCells({from.A, to.A, true}, test);
    ends_.ForTriangle(to.A, from.A, to.B, test);
    if (!sameEnd) {
        ForCells({from.B, to.B, true}, test);
        ends_.ForTriangle(from.A, to.B, from.B, test);
    }
    return change;
}

// Gives each crossing line once, in the order its cells are visited; no id is skipped.
void TRatsnestLines::Crossing(const TSegment& segment, std::vector<std::uint32_t>& out) {
    out.clear();
    ++visit_;
    const TCrossTest test(segment);
    VisitNear(segment, [&](std::uint32_t id) {
        if (stamp_[id] == visit_) return;
        stamp_[id] = visit_;
        if (test.Crosses(lines_[id])) out.push_back(id);
    });
}

// Returns whether any line crosses, but collects only lines whose tag differs from `untagged`; tag
// must have an entry for every line id. Once a crossing is found, untagged lines are passed over
// without a test, because they could only set `any` again.
bool TRatsnestLines::CrossingTagged(const TSegment& segment, const std::vector<std::uint32_t>& tag,
                                    std::uint32_t untagged, std::vector<std::uint32_t>& out) {
    out.clear();
    ++visit_;
    bool any = false;
    const TCrossTest test(segment);
    VisitNear(segment, [&](std::uint32_t id) {
        const bool wanted = tag[id] != untagged;
        if ((!wanted && any) || stamp_[id] == visit_) return;
        stamp_[id] = visit_;
        if (!test.Crosses(lines_[id])) return;
        any = true;
        if (wanted) out.push_back(id);
    });
    return any;
}

// Each crossing pair is found from both of its lines; counting only j > i keeps one of the two.
std::int64_t TRatsnestLines::TotalCrossings() {
    std::int64_t total = 0;
    std::vector<std::uint32_t> hits;
    for (std::uint32_t i = 0; i < lines_.size(); ++i) {
        Crossing(lines_[i], hits);
        for (std::uint32_t j : hits) total += j > i;
    }
    return total;
}

// ---- Tables ----------------------------------------------------------------------------------

TAssignmentTables::TAssignmentTables(TSwapDataSet& d) {
    // Builds one table per group, in the order of PinSwapGroups.
    for (TSwapGroup* group : d.PinSwapGroups) Groups.push_back(BuildTable(d, group));
}

// Each subnet's line starts at its current NetIndex. An index outside the slots still gets a line
// id, with an absent segment, so Line[r] is valid for a later Move. Index runs last, so the grids
// hold every line.
void TAssignmentTables::IndexLines(TSwapDataSet& d) {
    Lines.AddFixedLines(d);
    for (TGroupTable& t : Groups) {
        t.Line.resize(t.SubNets.size());
        for (std::size_t r = 0; r < t.SubNets.size(); ++r) {
            const std::int32_t slot = t.SubNets[r]->NetIndex;
            const bool valid = slot >= 0 && static_cast<std::size_t>(slot) < t.Slots;
            t.Line[r] =
                Lines.Add(valid ? t.SegmentOf(r, static_cast<std::size_t>(slot)) : TSegment{});
        }
    }
    Lines.Index();
}

// Changes the model's slot and the indexed line together; it expects IndexLines to have run, so
// that Line[row] exists.
void AssignSlot(TGroupTable& table, TRatsnestLines& lines, std::size_t row, std::size_t slot) {
    table.SubNets[row]->NetIndex = static_cast<std::int32_t>(slot);
    lines.Move(table.Line[row], table.SegmentOf(row, slot));
}

}  // namespace tessaro
