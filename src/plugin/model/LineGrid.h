// A uniform grid over connection lines, so that a crossing scan looks only at the lines that
// pass near the scanned one. Each line is entered in every cell it passes through (with a
// margin far wider than any rounding), so two lines that meet share a cell; a look-up hands
// out each line of the cells the scanned line passes through once. The grid only narrows the
// search: the crossing test itself is left to the caller.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tessaro::cost_detail {

struct TSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class TLineGrid {
  public:
    // Enters the lines `segments[i]` for every i in `members`; `indexRange` bounds the i.
    void Build(const std::vector<TSegment>& segments, const std::vector<std::uint32_t>& members,
               std::size_t indexRange);
    void Clear();
    bool Empty() const { return ids_.empty(); }

    // Calls visit(i) once for each entered line i that shares a cell with the segment.
    template <class Visit>
    void ForEachNear(const TSegment& segment, Visit visit) {
        if (ids_.empty()) return;
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0u);
            stamp_ = 1;
        }
        ForEachCell(segment, [&](std::size_t cell) {
            for (std::uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) {
                const std::uint32_t i = ids_[k];
                if (seen_[i] == stamp_) continue;
                seen_[i] = stamp_;
                visit(i);
            }
        });
    }

    // How many entries ForEachNear would go through for the segment, repeats included.
    std::size_t EntriesNear(const TSegment& segment) const {
        std::size_t entries = 0;
        if (ids_.empty()) return 0;
        ForEachCell(segment, [&](std::size_t cell) { entries += start_[cell + 1] - start_[cell]; });
        return entries;
    }

    // Whether ForEachNear would go through more than `limit` entries; it stops counting there.
    bool MoreEntriesNear(const TSegment& segment, std::size_t limit) const {
        std::size_t entries = 0;
        if (ids_.empty()) return false;
        ForEachCell(segment, [&](std::size_t cell) {
            entries += start_[cell + 1] - start_[cell];
            return entries <= limit;
        });
        return entries > limit;
    }

  private:
    template <class Cell>
    void ForEachCell(const TSegment& s, Cell cell) const;
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;

    double originX_ = 0, originY_ = 0, size_ = 1, margin_ = 1;
    std::size_t columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> start_;  // by cell: where its lines begin in ids_
    std::vector<std::uint32_t> ids_;
    std::vector<std::uint32_t> seen_;  // by line: the look-up that last handed it out
    std::uint32_t stamp_ = 0;
};

// The cells a segment passes through, row by row: in each row band (widened by the margin)
// the part of the segment inside it spans a run of columns. A `cell` that answers false ends
// the walk. Positions outside the grid fall
// into its border cells, where every entered line lies within the grid.
template <class Cell>
void TLineGrid::ForEachCell(const TSegment& s, Cell cell) const {
    const double minY = std::min(s.y1, s.y2), maxY = std::max(s.y1, s.y2);
    const double minX = std::min(s.x1, s.x2), maxX = std::max(s.x1, s.x2);
    const std::size_t firstRow = Row(minY - margin_), lastRow = Row(maxY + margin_);
    const bool level = s.y1 == s.y2;
    const double slope = level ? 0.0 : (s.x2 - s.x1) / (s.y2 - s.y1);
    for (std::size_t r = firstRow; r <= lastRow; ++r) {
        double lo = minX, hi = maxX;
        if (!level) {
            const double bandLow = originY_ + static_cast<double>(r) * size_ - margin_;
            const double bandHigh = bandLow + size_ + 2 * margin_;
            const double c0 = std::max(minY, bandLow), c1 = std::min(maxY, bandHigh);
            if (c0 <= c1) {
                const double xa = s.x1 + (c0 - s.y1) * slope, xb = s.x1 + (c1 - s.y1) * slope;
                lo = std::max(minX, std::min(xa, xb));
                hi = std::min(maxX, std::max(xa, xb));
            } else {
                continue;  // the band misses the segment: every entered line lies within the grid
            }
        }
        const std::size_t first = Column(lo - margin_), last = Column(hi + margin_);
        for (std::size_t c = first; c <= last; ++c) {
            if constexpr (std::is_void_v<std::invoke_result_t<Cell, std::size_t>>)
                cell(r * columns_ + c);
            else if (!cell(r * columns_ + c))
                return;
        }
    }
}

}  // namespace tessaro::cost_detail
