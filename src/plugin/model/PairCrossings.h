// The number of crossings among a whole set of connection lines, every pair tested once with
// the earlier line of the pair first, exactly as LinesCross (Geometry.h) answers it: the
// board's measurement before and after a run, over millions of pairs on large boards.
#pragma once

#include <cstdint>
#include <vector>

#include "host/HostTypes.h"

namespace tessaro {

// One connection line as a board holds it: its two ends and their layers.
struct TMeasuredLine {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    host::Layer l1 = 0, l2 = 0;
};

// How many pairs i < j of `lines` cross, with line i as the first line of the test.
std::int64_t CountCrossingPairs(const std::vector<TMeasuredLine>& lines);

}  // namespace tessaro
