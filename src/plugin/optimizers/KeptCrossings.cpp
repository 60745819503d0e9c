/*
 * Keeps one crossing count per candidate segment and brings it up to date by replaying the moves
 * TRatsnestLines has recorded since. Of replays a fresh entry. For a stale one it either derives
 * the count from a nearby reference candidate plus CountChange, or counts again through the grid,
 * stopping past the limit. CrossingChange combines the kept counts of several moving lines into
 * one net change.
 */
#include "plugin/optimizers/KeptCrossings.h"

#include <array>

namespace tessaro {

namespace {

bool Cross(const TSegment& p, const TSegment& q) {
    return p.Present && q.Present && ProperlyCross(p, q);
}

}  // namespace

TKeptCrossings::TKeptCrossings(TRatsnestLines& lines, std::size_t candidates)
    : lines_(lines), entries_(candidates) {}

std::int32_t TKeptCrossings::Of(std::size_t key, const TSegment& segment, std::uint32_t own,
                                std::int32_t limit, const TReference* reference) {
    TEntry& e = entries_[key];
    const std::vector<TRatsnestLines::TMoved>& moved = lines_.Moved();
    // Never counted, or too many moves behind to replay cheaply.
    const bool stale = e.Since == Unknown || moved.size() - e.Since > ReplayLimit;
    if (!stale && segment.Present) {
        const TCrossTest test(segment);
        for (std::size_t k = e.Since; k < moved.size(); ++k) {
            const TRatsnestLines::TMoved& m = moved[k];
            // Moves of the candidate's own line are not in its count.
            if (m.Line == own) continue;
            e.Count += static_cast<std::int32_t>(test.Crosses(m.After)) -
                       static_cast<std::int32_t>(test.Crosses(m.Before));
        }
    }
    // Mark every move as seen before any return, so the next call replays only later ones.
    e.Since = moved.size();
    if (stale && reference && segment.Present && reference->Segment->Present) {
        // The reference's own count, asked without a reference so this recursion ends there.
        std::int32_t count = Of(reference->Key, *reference->Segment, reference->Own);
        const std::array<std::uint32_t, 2> skip{own, reference->Own};
        // When both share one line, skip it once.
        count += lines_.CountChange(*reference->Segment, segment, skip.data(),
                                    own == reference->Own ? 1 : 2);
        // The two own lines: each is in the other's count and not in its own.
        if (own != reference->Own)
            count += static_cast<std::int32_t>(Cross(lines_.Get(reference->Own), segment)) -
                     static_cast<std::int32_t>(Cross(lines_.Get(own), *reference->Segment));
        e.Count = count;
        e.Whole = true;
        return count;
    }
    // A partial count that replays have brought down to the limit or below is no longer known
    // exact. For example, with a limit of 5, a count stopped at 6 and then replayed to 4 is
    // counted again.
    if (stale || (!e.Whole && e.Count <= limit)) {
        e.Count = lines_.CountCrossings(segment, &own, 1, limit);
        e.Whole = e.Count <= limit;
    }
    return e.Count;
}

std::int32_t CrossingChange(const TSegment* before, const TSegment* after,
                            const std::int32_t* keptBefore, const std::int32_t* keptAfter,
                            std::size_t count) {
    std::int32_t change = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Each segment's own change; the moving lines' counts against one another are corrected
        // below.
        change += keptAfter[i] - keptBefore[i];
        for (std::size_t j = 0; j < count; ++j) {
            if (j == i) continue;
            // The new line's kept count met the others where they were, not where they go.
            change -= static_cast<std::int32_t>(Cross(after[i], before[j]));
            // A pair of moving lines is in both their kept counts but is one crossing.
            if (j > i)
                change += static_cast<std::int32_t>(Cross(after[i], after[j])) +
                          static_cast<std::int32_t>(Cross(before[i], before[j]));
        }
    }
    return change;
}

}  // namespace tessaro
