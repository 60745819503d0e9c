// Building the line grid: its extent and cell size from the entered lines, then the cells'
// lists in two passes (count, then fill) so that they sit in one array.
#include "plugin/model/LineGrid.h"

#include <algorithm>
#include <cmath>

namespace tessaro::cost_detail {

namespace {

// About this many cells per entered line: a long line passes through a few dozen cells, a
// short one through one or two, and a look-up meets few lines that do not pass close by.
constexpr double CellsPerLine = 2.0;
constexpr double MaxCellsPerSide = 2048.0;

}  // namespace

void TLineGrid::Clear() {
    start_.clear();
    ids_.clear();
    columns_ = rows_ = 0;
}

std::size_t TLineGrid::Column(double x) const {
    const double c = std::floor((x - originX_) / size_);
    if (!(c > 0)) return 0;
    return std::min(columns_ - 1, static_cast<std::size_t>(std::min(c, MaxCellsPerSide)));
}

std::size_t TLineGrid::Row(double y) const {
    const double r = std::floor((y - originY_) / size_);
    if (!(r > 0)) return 0;
    return std::min(rows_ - 1, static_cast<std::size_t>(std::min(r, MaxCellsPerSide)));
}

void TLineGrid::Build(const std::vector<TSegment>& segments,
                      const std::vector<std::uint32_t>& members, std::size_t indexRange) {
    Clear();
    seen_.assign(indexRange, 0u);
    stamp_ = 0;
    if (members.empty()) return;
    double minX = segments[members[0]].x1, maxX = minX;
    double minY = segments[members[0]].y1, maxY = minY;
    for (const std::uint32_t i : members) {
        const TSegment& s = segments[i];
        minX = std::min({minX, s.x1, s.x2});
        maxX = std::max({maxX, s.x1, s.x2});
        minY = std::min({minY, s.y1, s.y2});
        maxY = std::max({maxY, s.y1, s.y2});
    }
    const double width = maxX - minX, height = maxY - minY;
    const double cells = CellsPerLine * static_cast<double>(members.size());
    size_ = std::max(
        {std::sqrt(width * height / cells), std::max(width, height) / MaxCellsPerSide, 1.0});
    // Coordinates are whole units; the crossing test's rounding is a tiny fraction of one,
    // even at the largest coordinates, so two units of margin keep every meeting in a shared
    // cell.
    margin_ =
        2.0 + 1e-9 * std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
    originX_ = minX;
    originY_ = minY;
    columns_ = static_cast<std::size_t>(std::floor(width / size_)) + 1;
    rows_ = static_cast<std::size_t>(std::floor(height / size_)) + 1;

    start_.assign(columns_ * rows_ + 1, 0u);
    for (const std::uint32_t i : members)
        ForEachCell(segments[i], [&](std::size_t cell) { ++start_[cell + 1]; });
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    ids_.assign(start_.back(), 0u);
    std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
    for (const std::uint32_t i : members)
        ForEachCell(segments[i], [&](std::size_t cell) { ids_[fill[cell]++] = i; });
}

}  // namespace tessaro::cost_detail
