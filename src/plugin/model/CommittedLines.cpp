// The committed lines of the group being optimised and the log of their changes.
#include "plugin/model/CommittedLines.h"

#include <utility>

namespace tessaro::cost_detail {

namespace {

// A replayed change costs two scalar crossing tests, a count over the group's lines much less
// than a test a line (four at a time, without branches). Measured on a 2,000 pin board, past
// about an eighth of the group's size the count is the quicker.
std::size_t ReplayLimitFor(std::size_t lines) {
    return lines / 8 + 4;
}

}  // namespace

void TCommittedLines::Reset(std::vector<const TSwapSubNet*> subNets,
                            std::vector<LineValues> values) {
    subNets_ = std::move(subNets);
    committed_ = std::move(values);
    current_ = committed_;
    moved_.assign(committed_.size(), 0);
    movedCount_ = 0;
    base_ += changes_.size();
    changes_.clear();
    replayLimit_ = ReplayLimitFor(committed_.size());
}

void TCommittedLines::Refresh(std::size_t k, const LineValues& values) {
    current_[k] = values;
    const std::uint8_t moved = SameLine(values, committed_[k]) ? 0 : 1;
    movedCount_ = movedCount_ - moved_[k] + moved;
    moved_[k] = moved;
}

void TCommittedLines::Commit(std::size_t k) {
    if (!moved_[k]) return;
    changes_.push_back(Change{subNets_[k], committed_[k], current_[k]});
    committed_[k] = current_[k];
    moved_[k] = 0;
    --movedCount_;
    // Counts older than the replay limit are scanned afresh, so older changes are of no use.
    if (changes_.size() > 2 * replayLimit_) {
        const std::size_t drop = changes_.size() - replayLimit_;
        changes_.erase(changes_.begin(), changes_.begin() + static_cast<std::ptrdiff_t>(drop));
        base_ += drop;
    }
}

bool TCommittedLines::OthersCommitted(std::size_t j, std::size_t k) const {
    const std::size_t own = moved_[j] + (k != j ? moved_[k] : 0u);
    return movedCount_ == own;
}

bool TCommittedLines::Replay(const TSwapSubNet* s, const LineValues& a, std::uint64_t at,
                             std::size_t& count) const {
    if (at < base_ || at > End() || End() - at > replayLimit_) return false;
    std::size_t replayed = count;
    for (auto i = static_cast<std::size_t>(at - base_); i < changes_.size(); ++i) {
        const Change& c = changes_[i];
        replayed -= LinesMeet(s, a, c.subNet, c.before) ? 1 : 0;
        replayed += LinesMeet(s, a, c.subNet, c.after) ? 1 : 0;
    }
    count = replayed;
    return true;
}

}  // namespace tessaro::cost_detail
