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
    std::uint64_t End() const { return base_ + logged_; }
    // Brings `count`, the crossings of line a of sub-net s with the committed lines as of log
    // position `at`, up to End(). False (count untouched) when the log no longer reaches back
    // to `at` or the changes since are so many that a fresh scan is cheaper.
    bool Replay(const TSwapSubNet* s, const LineValues& a, std::uint64_t at,
                std::size_t& count) const;

  private:
    // Logged lines, column by column as the replay kernel reads them, padded to whole vectors
    // with lines that cross nothing.
    struct LineColumns {
        std::vector<double> column[KernelValueCount];
        void Resize(std::size_t size);
        void Set(std::size_t k, const LineValues& v);
        void EraseFront(std::size_t count);
        const double* const* Columns(const double** out) const;
    };
    void Pad();

    std::vector<const TSwapSubNet*> subNets_;
    std::vector<LineValues> committed_, current_;
    std::vector<std::uint8_t> moved_;  // the present line differs from the committed one
    std::size_t movedCount_ = 0;
    // The log: for each committed change, its owner's address and the line before and after.
    std::vector<std::uint64_t> owners_;
    LineColumns before_, after_;
    std::size_t logged_ = 0;  // changes in the log (the columns hold more: padding)
    std::uint64_t base_ = 0;  // the log position of the first change kept
    std::size_t replayLimit_ = 0;
};

// How many of the lines `after` cross line a (values as KernelValues gives them) of the
// sub-net at address `self`, less how many of the lines `before` do, over the logged changes
// begin .. end-1 (CostScan.cpp, beside the scan kernel whose arithmetic it shares).
std::int64_t ReplayKernel(const double* const* before, const double* const* after,
                          const std::uint64_t* owners, std::size_t begin, std::size_t end,
                          const double* a, std::uint64_t self);

}  // namespace tessaro::cost_detail
