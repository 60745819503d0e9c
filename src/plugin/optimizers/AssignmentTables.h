// What the assignment optimisers know of the ratsnest the host will draw. For every pin swap
// group: the straight length from each swappable sub-net's copper to the nearest copper of
// every net slot's net outside the group, with the two points of that line; and one set of
// lines for the whole board (every swappable sub-net's line for its current net, and the
// lines of copper that never moves), kept in a uniform grid so that a trial line meets only
// the lines near it, and their ends in a finer one. Crossings are proper crossings: the two
// lines cross in their interiors.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "plugin/model/Optimizer_Data.h"
#include "plugin/optimizers/CellGrid.h"

namespace tessaro {

// One pin swap group: row r is SubNets[r], column c is the group's net slot c.
struct TGroupTable {
    TSwapGroup* Group = nullptr;
    std::vector<TSwapSubNet*> SubNets;
    std::size_t Slots = 0;
    std::vector<double> Length;       // rows × slots
    std::vector<TSegment> Segment;    // rows × slots
    std::vector<std::uint32_t> Line;  // row -> its line in the board's lines
    double LengthOf(std::size_t row, std::size_t slot) const { return Length[row * Slots + slot]; }
    const TSegment& SegmentOf(std::size_t row, std::size_t slot) const {
        return Segment[row * Slots + slot];
    }
};

class TRatsnestLines {
  public:
    // Lines of copper that stays where it is: the board's visible connection lines other than
    // the run's own display lines, and for each net of the model a spanning tree over the
    // copper of its sub-nets outside every pin swap group.
    void AddFixedLines(TSwapDataSet& dataSet);
    // The board's visible connection lines, except those of `skip`.
    void AddBoardLines(host::IPCB_Board* board, host::IPCB_Net* skip);
    // Pieces of copper of one net joined as the host joins them: a spanning tree along their
    // nearest points.
    void AddSpanningTree(const std::vector<std::vector<TPoint>>& pieces);
    std::uint32_t Add(const TSegment& segment);
    // Everything is added: lay out the grid.
    void Index();
    void Move(std::uint32_t line, const TSegment& segment);
    // Every move since Index, in order: what a kept count replays to catch up.
    struct TMoved {
        std::uint32_t Line;
        TSegment Before, After;
    };
    const std::vector<TMoved>& Moved() const { return moved_; }
    const TSegment& Get(std::uint32_t line) const { return lines_[line]; }
    std::size_t Size() const { return lines_.size(); }
    // Proper crossings of `segment` with the lines present, skipping those in `skip`; the
    // count stops once it passes `limit` (a trial that cannot pay need not be finished).
    std::int32_t CountCrossings(const TSegment& segment, const std::uint32_t* skip,
                                std::size_t skipCount,
                                std::int32_t limit = std::numeric_limits<std::int32_t>::max());
    // The change in proper crossings with the lines present, skipping those in `skip`, when a
    // line leaves `from` for `to` (both present). Only lines that touch a short side of the
    // strip between the two (from their first ends to their second) or end inside it can
    // cross one and not the other, so this visits far fewer lines than two counts when the
    // segments lie close together.
    std::int32_t CountChange(const TSegment& from, const TSegment& to, const std::uint32_t* skip,
                             std::size_t skipCount);
    // The lines present that properly cross `segment`.
    void Crossing(const TSegment& segment, std::vector<std::uint32_t>& out);
    // The same for the lines with a tag other than `untagged` (the rest are tested only until
    // one crosses); true when any line at all crosses `segment`.
    bool CrossingTagged(const TSegment& segment, const std::vector<std::uint32_t>& tag,
                        std::uint32_t untagged, std::vector<std::uint32_t>& out);
    // Proper crossings among all lines present (each pair once).
    std::int64_t TotalCrossings();

  private:
    template <class Visit>
    void ForCells(const TSegment& segment, Visit visit);
    template <class Visit>
    void VisitNear(const TSegment& segment, Visit visit);
    void Place(std::uint32_t line, bool insert);

    static constexpr std::int64_t EndGridFactor = 2;

    std::vector<TSegment> lines_;
    std::vector<TMoved> moved_;
    std::vector<std::uint32_t> stamp_;
    std::uint32_t visit_ = 0;
    TCellGrid cells_;  // the lines passing through each cell
    TCellGrid ends_;   // the lines with an end in each cell, finer
};

// The shortest line between two sets of points, and its length; Present is false (and the
// length 0) when either set is empty.
TSegment Nearest(const std::vector<TPoint>& from, const std::vector<TPoint>& to, double& length);
// The points at which a sub-net's copper can be reached.
std::vector<TPoint> PointsOf(const TSwapSubNet* subNet);

// The tables of every pin swap group of the data set (building every group's net hot spots
// on the way, PrepareGroup), and on demand the board's lines for the current assignment.
struct TAssignmentTables {
    explicit TAssignmentTables(TSwapDataSet& dataSet);
    void IndexLines(TSwapDataSet& dataSet);
    std::vector<TGroupTable> Groups;
    TRatsnestLines Lines;
};

// Row r of the table takes slot `slot`: the sub-net's net and its line change.
void AssignSlot(TGroupTable& table, TRatsnestLines& lines, std::size_t row, std::size_t slot);

}  // namespace tessaro
