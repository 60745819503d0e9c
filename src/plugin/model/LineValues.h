// One connection line of a swappable sub-net as the crossing scans see it: its ends, layers
// and box, read once from the sub-net, and the crossing test on such values. The answers are
// those of Crosses (Cost.cpp): the line of the lower sub-net address goes first.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "host/LineCrossing.h"
#include "plugin/model/CostScan.h"
#include "plugin/model/Geometry.h"

namespace tessaro::cost_detail {

// A line that cannot cross anything (a missing end, or no length) has an empty box, which
// meets nothing, and is not usable.
struct LineValues {
    static constexpr double Infinity = std::numeric_limits<double>::infinity();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // near end (BestHotSpot), far end
    host::Layer l1 = 0, l2 = 0;
    bool single = false;  // both ends on one layer that is not the multi-layer
    double minX = Infinity, maxX = -Infinity, minY = Infinity, maxY = -Infinity;
    bool usable = false;
};

inline LineValues ValuesOf(const TSwapSubNet* s) {
    LineValues v;
    const THotSpot* a = s->BestHotSpot;
    const THotSpot* b = LineEnd(s);
    if (!a || !b || SamePosition(a, b)) return v;
    v.x1 = a->X;
    v.y1 = a->Y;
    v.x2 = b->X;
    v.y2 = b->Y;
    v.l1 = a->Layer;
    v.l2 = b->Layer;
    v.single = v.l1 == v.l2 && v.l1 != host::eMultiLayer;
    v.minX = std::min(v.x1, v.x2);
    v.maxX = std::max(v.x1, v.x2);
    v.minY = std::min(v.y1, v.y2);
    v.maxY = std::max(v.y1, v.y2);
    v.usable = true;
    return v;
}

// Line a as the crossing kernels read it: ends, box, layers (CostScan.cpp).
constexpr std::size_t KernelValueCount = 10;
inline void KernelValues(const LineValues& a, double* out) {
    const double values[KernelValueCount] = {a.x1,
                                             a.y1,
                                             a.x2,
                                             a.y2,
                                             a.minX,
                                             a.maxX,
                                             a.minY,
                                             a.maxY,
                                             static_cast<double>(a.l1),
                                             static_cast<double>(a.l2)};
    std::copy(values, values + KernelValueCount, out);
}

// Which diagonal of its box a usable line runs along: 1 from the low corner to the high one,
// -1 across, 0 when the box has no width or height. Two lines with one box and one diagonal
// have the same ends (in either order), and only they: that is the same-ends rule.
inline double Diagonal(const LineValues& v) {
    if (v.x1 == v.x2 || v.y1 == v.y2) return 0.0;
    return (v.x1 < v.x2) == (v.y1 < v.y2) ? 1.0 : -1.0;
}

// Lines as columns of doubles, as the four-at-a-time scans read them, each beside its values.
// Padding lines and unusable lines have an empty box, which meets nothing.
struct LineColumns {
    std::vector<double> x1, y1, x2, y2, minX, maxX, minY, maxY;
    std::vector<double> l1, l2;  // the layers of the ends
    // Which diagonal of its box the line runs along (Diagonal).
    std::vector<double> diagonal;
    std::vector<LineValues> values;

    // `padded` lines that meet nothing.
    void Clear(std::size_t padded) {
        for (auto* a : {&x1, &y1, &x2, &y2, &l1, &l2, &diagonal}) a->assign(padded, 0.0);
        minX.assign(padded, LineValues::Infinity);
        minY.assign(padded, LineValues::Infinity);
        maxX.assign(padded, -LineValues::Infinity);
        maxY.assign(padded, -LineValues::Infinity);
        values.assign(padded, LineValues{});
    }
    void Set(std::size_t k, const LineValues& v) {
        x1[k] = v.x1;
        y1[k] = v.y1;
        x2[k] = v.x2;
        y2[k] = v.y2;
        minX[k] = v.minX;
        maxX[k] = v.maxX;
        minY[k] = v.minY;
        maxY[k] = v.maxY;
        l1[k] = v.l1;
        l2[k] = v.l2;
        diagonal[k] = Diagonal(v);
        values[k] = v;
    }
};

// Whether the two values describe the same line (any two unusable lines are alike).
inline bool SameLine(const LineValues& a, const LineValues& b) {
    if (a.usable != b.usable) return false;
    return !a.usable || (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
                         a.l1 == b.l1 && a.l2 == b.l2);
}

// Whether the two lines have the same ends, in either order.
inline bool SameEnds(const LineValues& a, const LineValues& b) {
    return (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2) ||
           (a.x1 == b.x2 && a.y1 == b.y2 && a.x2 == b.x1 && a.y2 == b.y1);
}

// The layer rule and the same-ends rule of the crossing test (LinesCross), on kept values.
inline bool MayCross(const LineValues& a, const LineValues& b) {
    const bool layers = a.single && b.single
                            ? a.l1 == b.l1
                            : a.l1 == b.l1 || a.l1 == b.l2 || a.l2 == b.l1 || a.l2 == b.l2;
    return layers && !SameEnds(a, b);
}

// The geometric part of the crossing test of line a of sub-net s and line b of sub-net t
// (s != t, both usable): the boxes, then the segments with the line of the lower address
// first.
inline bool SegmentsMeet(const TSwapSubNet* s, const LineValues& a, const TSwapSubNet* t,
                         const LineValues& b) {
    // Apart boxes: the test's own first answer, reached without the call.
    if (b.minX > a.maxX || a.minX > b.maxX || b.minY > a.maxY || a.minY > b.maxY) return false;
    return std::less<const TSwapSubNet*>()(t, s)
               ? host::SegmentsIntersect(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1, a.x2, a.y2)
               : host::SegmentsIntersect(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2);
}

// Whether line a of sub-net s crosses line b of sub-net t, as Crosses(s, t) would answer.
inline bool LinesMeet(const TSwapSubNet* s, const LineValues& a, const TSwapSubNet* t,
                      const LineValues& b) {
    if (s == t || !a.usable || !b.usable) return false;
    return SegmentsMeet(s, a, t, b) && MayCross(a, b);
}

}  // namespace tessaro::cost_detail
