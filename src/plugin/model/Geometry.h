// Distances between hot spots and the crossing test of two connection lines. Shared by the
// cost bookkeeping (Cost.cpp), MeasureBoard and the optimisers' own distance measures.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "host/LineCrossing.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

// Straight distance; 0 when either end is missing.
inline double Euclid(const THotSpot* a, const THotSpot* b) {
    if (!a || !b) return 0;
    const double dx = static_cast<double>(a->X) - static_cast<double>(b->X);
    const double dy = static_cast<double>(a->Y) - static_cast<double>(b->Y);
    return std::sqrt(dx * dx + dy * dy);
}

// |dx| + |dy| in 64-bit integers: two points at opposite corners of a large board are more
// than 2^31 units apart in Manhattan terms, which 32-bit arithmetic would wrap.
inline std::int64_t ManhattanUnits(const THotSpot* a, const THotSpot* b) {
    const std::int64_t dx = static_cast<std::int64_t>(a->X) - b->X;
    const std::int64_t dy = static_cast<std::int64_t>(a->Y) - b->Y;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

inline double Manhattan(const THotSpot* a, const THotSpot* b) {
    if (!a || !b) return 0;
    return static_cast<double>(ManhattanUnits(a, b));
}

// Same x and y; layer and sub-net do not matter.
inline bool SamePosition(const THotSpot* a, const THotSpot* b) {
    return a->X == b->X && a->Y == b->Y;
}

// Whether two lines can meet at all given the layers of their ends (LayersMayMeet).
inline bool LayersAllowCrossing(const THotSpot* a1, const THotSpot* a2, const THotSpot* b1,
                                const THotSpot* b2) {
    return host::LayersMayMeet(a1->Layer, a2->Layer, b1->Layer, b2->Layer);
}

// The crossing test of two connection lines A = (a1, a2) and B = (b1, b2).
inline bool LinesCross(const THotSpot* a1, const THotSpot* a2, const THotSpot* b1,
                       const THotSpot* b2) {
    if (!a1 || !a2 || !b1 || !b2) return false;
    // A line of no length connects nothing, and two lines between the same points are the
    // same connection drawn twice: neither counts as a crossing.
    if (SamePosition(a1, a2) || SamePosition(b1, b2)) return false;
    if ((SamePosition(a1, b1) && SamePosition(a2, b2)) ||
        (SamePosition(a1, b2) && SamePosition(a2, b1)))
        return false;
    if (!LayersAllowCrossing(a1, a2, b1, b2)) return false;
    return host::SegmentsIntersect(a1->X, a1->Y, a2->X, a2->Y, b1->X, b1->Y, b2->X, b2->Y);
}

}  // namespace tessaro
