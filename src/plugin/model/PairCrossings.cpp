// Every pair of lines, four pairs at a time. The lines are held as columns of doubles, each
// tested against the lines after it without branches; the arithmetic of each pair is
// SegmentsIntersect's with the earlier line first, operation for operation and unfused, so
// each pair gets the scalar test's answer even where rounding decides it.
#include "plugin/model/PairCrossings.h"

#include <cstring>

#include "host/LineCrossing.h"
#include "plugin/model/LineValues.h"

namespace tessaro {
namespace {

constexpr std::size_t Lanes = 4;

// The lines as columns, padded to whole vectors with lines that meet nothing (an empty box).
// A line of no length meets nothing either.
struct Columns : cost_detail::LineColumns {
    explicit Columns(const std::vector<TMeasuredLine>& lines) {
        Clear((lines.size() + Lanes - 1) / Lanes * Lanes);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const TMeasuredLine& line = lines[k];
            if (line.x1 == line.x2 && line.y1 == line.y2) continue;
            cost_detail::LineValues v;
            v.x1 = line.x1;
            v.y1 = line.y1;
            v.x2 = line.x2;
            v.y2 = line.y2;
            v.l1 = line.l1;
            v.l2 = line.l2;
            v.minX = std::min(v.x1, v.x2);
            v.maxX = std::max(v.x1, v.x2);
            v.minY = std::min(v.y1, v.y2);
            v.maxY = std::max(v.y1, v.y2);
            v.usable = true;
            Set(k, v);
        }
    }
};

// How many of the lines begin .. padded end cross line a (as the first line of each pair).
// The layer rule is "an end of one on the layer of an end of the other", which is
// LayersMayMeet's whole rule: a line that stays on one layer has that layer at both ends. Two
// lines have the same ends exactly when they have the same box and run along the same
// diagonal of it (Diagonal).
TESSARO_UNFUSED_BEGIN
__attribute__((target_clones("avx2", "default"))) std::int64_t CountAfter(const Columns& c,
                                                                          std::size_t k) {
    typedef double V __attribute__((vector_size(32)));
    typedef std::int64_t M __attribute__((vector_size(32)));
    const cost_detail::LineValues& a = c.values[k];
    const V ax1 = V{} + a.x1, ay1 = V{} + a.y1, ax2 = V{} + a.x2, ay2 = V{} + a.y2;
    const V aMinX = V{} + a.minX, aMaxX = V{} + a.maxX, aMinY = V{} + a.minY, aMaxY = V{} + a.maxY;
    const V al1 = V{} + static_cast<double>(a.l1), al2 = V{} + static_cast<double>(a.l2);
    const V aDiagonal = V{} + c.diagonal[k];
    const V zero = V{};
    const M lane = M{0, 1, 2, 3};
    const auto first = static_cast<std::int64_t>(k + 1);
    M tally = M{};
    // Loads by copying: the columns need no particular alignment. (A macro, not a helper
    // function: a vector passed by value outside the AVX clone changes the calling convention.)
#define TESSARO_LOAD(name, column) \
    V name;                        \
    std::memcpy(&name, c.column.data() + i, sizeof name)
    for (std::size_t i = (k + 1) / Lanes * Lanes; i < c.x1.size(); i += Lanes) {
        TESSARO_LOAD(bx1, x1);
        TESSARO_LOAD(by1, y1);
        TESSARO_LOAD(bx2, x2);
        TESSARO_LOAD(by2, y2);
        TESSARO_LOAD(bMinX, minX);
        TESSARO_LOAD(bMaxX, maxX);
        TESSARO_LOAD(bMinY, minY);
        TESSARO_LOAD(bMaxY, maxY);
        TESSARO_LOAD(bl1, l1);
        TESSARO_LOAD(bl2, l2);
        TESSARO_LOAD(bDiagonal, diagonal);
        const M range = (lane + static_cast<std::int64_t>(i)) >= first;
        const M box = (bMinX <= aMaxX) & (aMinX <= bMaxX) & (bMinY <= aMaxY) & (aMinY <= bMaxY);
        // SegmentsIntersect with line a first: its accepted range of d and e, [0, f] for
        // f > 0 and [f, 0] otherwise, is [min(f, 0), max(f, 0)].
        const V Ax = ax2 - ax1, Bx = bx1 - bx2, Ay = ay2 - ay1, By = by1 - by2;
        const V Cx = ax1 - bx1, Cy = ay1 - by1;
        const V d = By * Cx - Bx * Cy;
        const V f = Ay * Bx - Ax * By;
        const V e = Ax * Cy - Ay * Cx;
        const V low = f < zero ? f : zero;
        const V high = f > zero ? f : zero;
        const M inside = (d >= low) & (d <= high) & (e >= low) & (e <= high);
        const M layers = (al1 == bl1) | (al1 == bl2) | (al2 == bl1) | (al2 == bl2);
        const M sameEnds = (bMinX == aMinX) & (bMaxX == aMaxX) & (bMinY == aMinY) &
                           (bMaxY == aMaxY) & (bDiagonal == aDiagonal);
        tally -= range & box & inside & layers & ~sameEnds;
    }
#undef TESSARO_LOAD
    return tally[0] + tally[1] + tally[2] + tally[3];
}
TESSARO_UNFUSED_END

}  // namespace

std::int64_t CountCrossingPairs(const std::vector<TMeasuredLine>& lines) {
    const Columns columns(lines);
    std::int64_t count = 0;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (columns.values[k].usable) count += CountAfter(columns, k);
    return count;
}

}  // namespace tessaro
