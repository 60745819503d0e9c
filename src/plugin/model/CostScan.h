// A quick way through the crossing scans of the exchange operations. Every tried exchange
// scans all swappable sub-nets for lines that cross the two changed ones. While a scan
// session is open, the ends, layers and boxes of every swappable sub-net's line are kept in
// flat arrays, and the scan runs the crossing test on four lines at a time from them instead
// of reaching each line through its sub-net. Once PrepareGroup names the group being
// optimised, the number of crossings of its sub-nets with all other lines (which do not move
// while the group is searched) is kept per sub-net and net slot, and so is the number of
// crossings with the group's own committed lines, brought up to date at the next try by
// replaying the commits made since (CommittedLines.h). A tried exchange then costs a few
// tests where nothing was committed for a while. The answers are exactly those of Crosses.
//
// A session belongs to one data set. While it is open, a sub-net's line may change only
// through the operations of Cost.cpp (the exchanges, UpdateNetHotSpots, PrepareGroup), which
// keep the arrays current; code that sets NetIndex itself must call PrepareGroup (or close
// the session) before the next exchange.
#pragma once

#include <vector>

#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

class TCrossingScan {
  public:
    // Opens a session for the data set unless one is already open for it (then this one
    // only borrows it).
    explicit TCrossingScan(TSwapDataSet& dataSet);
    ~TCrossingScan();
    TCrossingScan(const TCrossingScan&) = delete;
    TCrossingScan& operator=(const TCrossingScan&) = delete;

    // Whether a session is open for the data set.
    static bool IsOpenFor(const TSwapDataSet& dataSet);

  private:
    bool owner_ = false;
};

namespace cost_detail {

// The far end of a sub-net's connection line: its current net's nearest hot spot.
inline THotSpot* LineEnd(const TSwapSubNet* s) {
    const std::int32_t i = s->NetIndex;
    if (i < 0 || static_cast<std::size_t>(i) >= s->NetHotSpots.size()) return nullptr;
    return s->NetHotSpots[static_cast<std::size_t>(i)];
}

// Bring the kept line of one sub-net (or of all) up to date; nothing without an open session.
void RefreshLine(const TSwapDataSet& dataSet, const TSwapSubNet* subNet);
void RefreshAllLines(const TSwapDataSet& dataSet);
// As RefreshAllLines, and from now on the group's sub-nets are the ones expected to change:
// their crossings with the other lines are kept per net slot until another line changes.
void FocusOnGroup(const TSwapDataSet& dataSet, const TSwapGroup* group);
// Fills `out` with the swappable sub-nets whose lines cross the sub-net's, in SwapSubNets
// order; false (and `out` untouched) without an open session.
bool ScanCrossings(const TSwapDataSet& dataSet, const TSwapSubNet* subNet,
                   std::vector<TSwapSubNet*>& out);
// The number of swappable sub-nets whose lines cross the sub-net's: the size of the list
// ScanCrossings would fill. False (and `count` untouched) without an open session.
bool CountLineCrossings(const TSwapDataSet& dataSet, const TSwapSubNet* subNet, std::size_t& count);
// a and b are about to try the exchange of their nets: what counting their tried lines will
// read is fetched meanwhile (the kept counts are spread over megabytes).
void ExpectTrial(const TSwapDataSet& dataSet, const TSwapSubNet* a, const TSwapSubNet* b);
// CountLineCrossings of a and of b, while the exchange of their nets is tried. A count kept
// for the group's committed lines is brought up to date and corrected for the partner's tried
// line, where no other line of the group has moved since its last commit. False (counts
// untouched) without an open session.
bool CountTrialCrossings(const TSwapDataSet& dataSet, const TSwapSubNet* a, const TSwapSubNet* b,
                         std::size_t& countA, std::size_t& countB);
// The exchange of a's and b's nets is committed: their present lines are the group's
// committed lines from now on.
void CommitLines(const TSwapDataSet& dataSet, const TSwapSubNet* a, const TSwapSubNet* b);

// The position of the first `item` in `list`, or `count` when it is not there. Crossing lists
// run to hundreds of entries on tangled boards and a commit searches many of them.
std::size_t FindFirst(TSwapSubNet* const* list, std::size_t count, const TSwapSubNet* item);

}  // namespace cost_detail

}  // namespace tessaro
