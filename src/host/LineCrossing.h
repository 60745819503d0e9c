// The crossing rule of connection lines, shared by the plug-in's cost and the host's own
// measurement of a board: the layer rule and the inclusive segment test. Pure arithmetic.
#pragma once

#include "host/HostTypes.h"

namespace host {

// Whether two lines can meet at all given the layers of their ends. Two lines that each stay
// on one signal layer meet only on that layer; otherwise some end of one must share its
// layer with some end of the other (the multi-layer matches only itself).
inline bool LayersMayMeet(Layer a1, Layer a2, Layer b1, Layer b2) {
    const bool aSingle = a1 == a2 && a1 != eMultiLayer;
    const bool bSingle = b1 == b2 && b1 != eMultiLayer;
    if (aSingle && bSingle) return a1 == b1;
    return a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2;
}

// The crossing test must give the same answer wherever it is evaluated (here, and four lines
// at a time in the plug-in's crossing scan): no multiply-add may be fused, whatever the target
// offers.
#if defined(__clang__)
#define TESSARO_UNFUSED_BEGIN _Pragma("clang fp contract(off)")
#define TESSARO_UNFUSED_END
#elif defined(__GNUC__)
#define TESSARO_UNFUSED_BEGIN \
    _Pragma("GCC push_options") _Pragma("GCC optimize(\"fp-contract=off\")")
#define TESSARO_UNFUSED_END _Pragma("GCC pop_options")
#else
#define TESSARO_UNFUSED_BEGIN
#define TESSARO_UNFUSED_END
#endif

TESSARO_UNFUSED_BEGIN
// Franklin Antonio's segment intersection test ("Faster Line Segment Intersection"): bounding
// boxes first, then the parametric test. Every bound is inclusive, so segments that touch at
// an end or overlap collinearly intersect.
inline bool SegmentsIntersect(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4) {
    const double ax = x2 - x1;
    const double bx = x3 - x4;
    double lo, hi;
    if (ax < 0) {
        lo = x2;
        hi = x1;
    } else {
        hi = x2;
        lo = x1;
    }
    if (bx > 0) {
        if (hi < x4 || x3 < lo) return false;
    } else {
        if (hi < x3 || x4 < lo) return false;
    }

    const double ay = y2 - y1;
    const double by = y3 - y4;
    if (ay < 0) {
        lo = y2;
        hi = y1;
    } else {
        hi = y2;
        lo = y1;
    }
    if (by > 0) {
        if (hi < y4 || y3 < lo) return false;
    } else {
        if (hi < y3 || y4 < lo) return false;
    }

    const double cx = x1 - x3;
    const double cy = y1 - y3;
    const double d = by * cx - bx * cy;
    const double f = ay * bx - ax * by;
    if (f > 0) {
        if (d < 0 || d > f) return false;
    } else {
        if (d > 0 || d < f) return false;
    }
    const double e = ax * cy - ay * cx;
    if (f > 0) {
        if (e < 0 || e > f) return false;
    } else {
        if (e > 0 || e < f) return false;
    }
    return true;
}
TESSARO_UNFUSED_END

}  // namespace host
