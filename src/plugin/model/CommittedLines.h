// The lines of the group being optimised as last committed, beside their present (perhaps
// tried) state, and a log of the committed changes. A count of one line's crossings with the
// group's committed lines, made once, is brought up to date by replaying the changes logged
// since: two crossing tests a change instead of a scan of the whole group. In the late passes
// of a search nothing is committed for thousands of trials, so most counts replay nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plugin/model/LineValues.h"

namespace tessaro::cost_detail {

class TCommittedLines {
  public:
    // The group's lines (by position k), all committed as they stand.
    void Reset(std::vector<const TSwapSubNet*> subNets, std::vector<LineValues> values);
    // The line at k stands as `values` now, tried or not yet committed.
    void Refresh(std::size_t k, const LineValues& values);
    // The line at k is committed as it stands now.
    void Commit(std::size_t k);

    // Whether every line but those at j and k stands as committed.
    bool OthersCommitted(std::size_t j, std::size_t k) const;
    const LineValues& Committed(std::size_t k) const { return committed_[k]; }
    const LineValues& Current(std::size_t k) const { return current_[k]; }

    // The log position after the last committed change; a count made now is "at" it.
    std::uint64_t End() const { return base_ + changes_.size(); }
    // Brings `count`, the crossings of line a of sub-net s with the committed lines as of log
    // position `at`, up to End(). False (count untouched) when the log no longer reaches back
    // to `at` or the changes since are so many that a fresh scan is cheaper.
    bool Replay(const TSwapSubNet* s, const LineValues& a, std::uint64_t at,
                std::size_t& count) const;

  private:
    struct Change {
        const TSwapSubNet* subNet;
        LineValues before, after;
    };
    std::vector<const TSwapSubNet*> subNets_;
    std::vector<LineValues> committed_, current_;
    std::vector<std::uint8_t> moved_;  // the present line differs from the committed one
    std::size_t movedCount_ = 0;
    std::vector<Change> changes_;
    std::uint64_t base_ = 0;  // the log position of changes_[0]
    std::size_t replayLimit_ = 0;
};

}  // namespace tessaro::cost_detail
