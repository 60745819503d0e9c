// A uniform grid of cells over an area, each cell a list of line ids, whose border cells reach
// to infinity so that the cells partition the whole plane: two lines that meet share the cell
// of their meeting point. The walks visit the cells a segment passes through and the cells a
// triangle overlaps, each widened by a sliver for the rounding of the interpolation.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "plugin/optimizers/RatsnestSegment.h"

namespace tessaro {

class TCellGrid {
  public:
    using TCell = std::vector<std::uint32_t>;

    // Cells of `cell` units square from (minX, minY) far enough to hold (maxX, maxY).
    void Lay(std::int64_t minX, std::int64_t minY, std::int64_t maxX, std::int64_t maxY,
             std::int64_t cell) {
        originX_ = minX;
        originY_ = minY;
        cell_ = std::max<std::int64_t>(1, cell);
        columns_ = static_cast<std::int32_t>((maxX - minX) / cell_ + 1);
        rows_ = static_cast<std::int32_t>((maxY - minY) / cell_ + 1);
        cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
        filled_.assign(cells_.size(), 0);
    }
    bool Empty() const { return cells_.empty(); }

    TCell& CellOf(TPoint p) { return At(RowOf(p.Y), ColumnOf(p.X)); }
    void Insert(TCell& cell, std::uint32_t id) {
        cell.push_back(id);
        filled_[static_cast<std::size_t>(&cell - cells_.data())] = 1;
    }
    void Erase(TCell& cell, std::uint32_t id) {
        auto at = std::find(cell.begin(), cell.end(), id);
        if (at == cell.end()) return;
        *at = cell.back();
        cell.pop_back();
        if (cell.empty()) filled_[static_cast<std::size_t>(&cell - cells_.data())] = 0;
    }

    // The cells the segment a-b passes through: ratsnest lines are long, and the cells of their
    // bounding boxes would be most of the grid. Empty cells only when `empty` (to fill them).
    template <class Visit>
    void ForSegment(TPoint a, TPoint b, Visit visit, bool empty = false) {
        if (cells_.empty()) return;
        const TEdge edge(*this, a, b);
        for (std::int32_t r = edge.FirstRow; r <= edge.LastRow; ++r) {
            double x0 = 0, x1 = 0;
            edge.SpanInRow(*this, r, x0, x1);
            VisitRow(r, x0, x1, visit, empty);
        }
    }

    // The cells the closed triangle abc overlaps: within a band it reaches as far left and
    // right as its edges do.
    template <class Visit>
    void ForTriangle(TPoint a, TPoint b, TPoint c, Visit visit) {
        if (cells_.empty()) return;
        const TEdge edges[3] = {{*this, a, b}, {*this, b, c}, {*this, c, a}};
        const std::int32_t r0 = std::min({edges[0].FirstRow, edges[1].FirstRow, edges[2].FirstRow});
        const std::int32_t r1 = std::max({edges[0].LastRow, edges[1].LastRow, edges[2].LastRow});
        for (std::int32_t r = r0; r <= r1; ++r) {
            double left = std::numeric_limits<double>::infinity(), right = -left;
            for (const TEdge& edge : edges) {
                if (r < edge.FirstRow || r > edge.LastRow) continue;
                double x0 = 0, x1 = 0;
                edge.SpanInRow(*this, r, x0, x1);
                left = std::min(left, x0);
                right = std::max(right, x1);
            }
            VisitRow(r, left, right, visit, false);
        }
    }

  private:
    TCell& At(std::int32_t r, std::int32_t c) {
        return cells_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(c)];
    }
    std::int32_t ColumnOf(double x) const {
        const double c =
            std::floor((x - static_cast<double>(originX_)) / static_cast<double>(cell_));
        return static_cast<std::int32_t>(std::clamp<double>(c, 0, columns_ - 1));
    }
    std::int32_t RowOf(double y) const {
        const double r =
            std::floor((y - static_cast<double>(originY_)) / static_cast<double>(cell_));
        return static_cast<std::int32_t>(std::clamp<double>(r, 0, rows_ - 1));
    }
    // Most cells of a fine grid are empty; a byte each tells so without the cell's own memory.
    template <class Visit>
    void VisitRow(std::int32_t r, double x0, double x1, Visit& visit, bool empty) {
        const std::size_t first = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_);
        for (std::size_t c = first + static_cast<std::size_t>(ColumnOf(x0)),
                         last = first + static_cast<std::size_t>(ColumnOf(x1));
             c <= last; ++c)
            if (empty || filled_[c]) visit(cells_[c]);
    }
    // A segment walked row band by row band.
    struct TEdge {
        TEdge(const TCellGrid& grid, TPoint a, TPoint b)
            : AX(a.X),
              AY(a.Y),
              BX(b.X),
              BY(b.Y),
              LowY(std::min(AY, BY)),
              HighY(std::max(AY, BY)),
              Slope(AY != BY ? (BX - AX) / (BY - AY) : 0),
              FirstRow(grid.RowOf(LowY)),
              LastRow(grid.RowOf(HighY)) {}
        // The x range within row band r (the border bands reach to infinity), widened by a
        // sliver for rounding: a whole column either side would triple the cells visited.
        void SpanInRow(const TCellGrid& grid, std::int32_t r, double& x0, double& x1) const {
            x0 = std::min(AX, BX);
            x1 = std::max(AX, BX);
            if (AY != BY) {
                const double cell = static_cast<double>(grid.cell_);
                const double bandLow =
                    static_cast<double>(grid.originY_) + static_cast<double>(r) * cell;
                const double yLow = r == FirstRow ? LowY : std::clamp(bandLow, LowY, HighY);
                const double yHigh = r == LastRow ? HighY : std::clamp(bandLow + cell, yLow, HighY);
                const double xAtLow = AX + Slope * (yLow - AY);
                const double xAtHigh = AX + Slope * (yHigh - AY);
                x0 = std::max(x0, std::min(xAtLow, xAtHigh));
                x1 = std::min(x1, std::max(xAtLow, xAtHigh));
            }
            const double sliver = 1.0 + static_cast<double>(grid.cell_) / 1024;
            x0 -= sliver;
            x1 += sliver;
        }
        double AX, AY, BX, BY, LowY, HighY, Slope;
        std::int32_t FirstRow, LastRow;
    };

    std::int64_t originX_ = 0, originY_ = 0, cell_ = 1;
    std::int32_t columns_ = 1, rows_ = 1;
    std::vector<TCell> cells_;
    std::vector<std::uint8_t> filled_;
};

}  // namespace tessaro
