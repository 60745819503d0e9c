// Points and segments of the ratsnest in board units, and their proper crossing (the two
// cross in their interiors), exact in 64-bit integers for boards up to 7 m across.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tessaro {

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct TSegment {
    TPoint A, B;
    bool Present = false;  // a sub-net without net (or without copper to reach) draws nothing
};

// The side of line a-b that c lies on: 1, -1, or 0 on the line.
inline std::int64_t Orientation(TPoint a, TPoint b, TPoint c) {
    const std::int64_t v =
        (static_cast<std::int64_t>(b.X) - a.X) * (static_cast<std::int64_t>(c.Y) - a.Y) -
        (static_cast<std::int64_t>(b.Y) - a.Y) * (static_cast<std::int64_t>(c.X) - a.X);
    return (v > 0) - (v < 0);
}

inline bool ProperlyCross(const TSegment& p, const TSegment& q) {
    return Orientation(p.A, p.B, q.A) * Orientation(p.A, p.B, q.B) < 0 &&
           Orientation(q.A, q.B, p.A) * Orientation(q.A, q.B, p.B) < 0;
}

// Proper crossings with one segment that many lines are tested against: its box and
// direction are worked out once, and lines whose boxes are apart from it are passed over with
// two comparisons a side instead of four products.
class TCrossTest {
  public:
    explicit TCrossTest(const TSegment& s)
        : s_(s),
          left_(std::min(s.A.X, s.B.X)),
          bottom_(std::min(s.A.Y, s.B.Y)),
          right_(std::max(s.A.X, s.B.X)),
          top_(std::max(s.A.Y, s.B.Y)),
          dx_(static_cast<std::int64_t>(s.B.X) - s.A.X),
          dy_(static_cast<std::int64_t>(s.B.Y) - s.A.Y) {}
    // False for either segment absent.
    bool Crosses(const TSegment& q) const {
        if (!s_.Present || !q.Present) return false;
        if ((q.A.X < left_ && q.B.X < left_) || (q.A.X > right_ && q.B.X > right_) ||
            (q.A.Y < bottom_ && q.B.Y < bottom_) || (q.A.Y > top_ && q.B.Y > top_))
            return false;
        const std::int64_t a = Side(q.A), b = Side(q.B);
        if ((a <= 0 || b >= 0) && (a >= 0 || b <= 0)) return false;
        return Orientation(q.A, q.B, s_.A) * Orientation(q.A, q.B, s_.B) < 0;
    }

  private:
    std::int64_t Side(TPoint p) const {
        return dx_ * (static_cast<std::int64_t>(p.Y) - s_.A.Y) -
               dy_ * (static_cast<std::int64_t>(p.X) - s_.A.X);
    }
    TSegment s_;
    std::int32_t left_, bottom_, right_, top_;
    std::int64_t dx_, dy_;
};

}  // namespace tessaro
