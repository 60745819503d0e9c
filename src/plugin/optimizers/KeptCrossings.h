// Crossing counts of candidate lines kept between trials of a crossing search. A search tries
// the same few lines of a sub-net (its line to each net it might take) over and over while
// only a handful of lines move in between, so a count is made once through the grid and
// afterwards brought up to date by replaying the moves made since, two segment tests each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "plugin/optimizers/AssignmentTables.h"

namespace tessaro {

class TKeptCrossings {
  public:
    // Another candidate whose segment lies close to the one asked for: a first count is then
    // that candidate's count and the change between the two segments.
    struct TReference {
        std::size_t Key;
        const TSegment* Segment;
        std::uint32_t Own;
    };

    // `candidates` keys, each standing for one segment of one line.
    TKeptCrossings(TRatsnestLines& lines, std::size_t candidates);
    // Proper crossings of `segment` (the candidate `key` of line `own`) with every line
    // present but `own`, where the lines lie now. Exact up to `limit`; above it the count may
    // have stopped early, and is then only known to be at least what is returned. Such a
    // partial count is kept and replayed like a whole one (a move changes both by the same),
    // and finished only when a later question needs it.
    std::int32_t Of(std::size_t key, const TSegment& segment, std::uint32_t own,
                    std::int32_t limit = std::numeric_limits<std::int32_t>::max(),
                    const TReference* reference = nullptr);

    // Beyond this many moves to replay a fresh count through the grid is cheaper.
    static constexpr std::size_t ReplayLimit = 1024;

  private:
    struct TEntry {
        std::int32_t Count = 0;
        bool Whole = false;           // false: at least Count
        std::size_t Since = Unknown;  // the number of moves the count has seen
    };
    static constexpr std::size_t Unknown = static_cast<std::size_t>(-1);
    TRatsnestLines& lines_;
    std::vector<TEntry> entries_;
};

// The change in proper crossings when `count` lines leave `before` for `after`. `keptBefore`
// and `keptAfter` are each segment's crossings with all lines present except its own line (as
// TKeptCrossings gives them), so the moving lines' crossings among themselves are taken out of
// them here.
std::int32_t CrossingChange(const TSegment* before, const TSegment* after,
                            const std::int32_t* keptBefore, const std::int32_t* keptAfter,
                            std::size_t count);

}  // namespace tessaro
