// The committed lines of the group being optimised and the log of their changes.
#include "plugin/model/CommittedLines.h"

#include <utility>

namespace tessaro::cost_detail {

namespace {

// A replayed change is two crossing tests, four changes at a time; a count over the group's
// lines is one test a line, four lines at a time. Measured on a 2,000 pin board, replaying up
// to half the group's size of changes beats counting afresh.
std::size_t ReplayLimitFor(std::size_t lines) {
    return lines / 2 + 8;
}

}  // namespace

void TCommittedLines::LineColumns::Resize(std::size_t size) {
    const LineValues none;
    const double padding[KernelValueCount] = {0,         0,         0,         0, none.minX,
                                              none.maxX, none.minY, none.maxY, 0, 0};
    for (std::size_t c = 0; c < KernelValueCount; ++c) column[c].resize(size, padding[c]);
}

void TCommittedLines::LineColumns::Set(std::size_t k, const LineValues& v) {
    double values[KernelValueCount];
    KernelValues(v, values);
    for (std::size_t c = 0; c < KernelValueCount; ++c) column[c][k] = values[c];
}

void TCommittedLines::LineColumns::EraseFront(std::size_t count) {
    for (auto& c : column) c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(count));
}

const double* const* TCommittedLines::LineColumns::Columns(const double** out) const {
    for (std::size_t c = 0; c < KernelValueCount; ++c) out[c] = column[c].data();
    return out;
}

// The kernel reads whole vectors of four: the columns reach past the last change with lines
// that cross nothing, and their owner (no address) is never a sub-net's.
void TCommittedLines::Pad() {
    const std::size_t padded = (logged_ + 3) / 4 * 4 + 4;
    owners_.resize(padded, 0);
    before_.Resize(padded);
    after_.Resize(padded);
}

void TCommittedLines::Reset(std::vector<const TSwapSubNet*> subNets,
                            std::vector<LineValues> values) {
    subNets_ = std::move(subNets);
    committed_ = std::move(values);
    current_ = committed_;
    moved_.assign(committed_.size(), 0);
    movedCount_ = 0;
    base_ += logged_;
    logged_ = 0;
    owners_.clear();
    before_.Resize(0);
    after_.Resize(0);
    Pad();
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
    ++logged_;
    Pad();
    owners_[logged_ - 1] = reinterpret_cast<std::uintptr_t>(subNets_[k]);
    before_.Set(logged_ - 1, committed_[k]);
    after_.Set(logged_ - 1, current_[k]);
    committed_[k] = current_[k];
    moved_[k] = 0;
    --movedCount_;
    // Counts older than the replay limit are counted afresh, so older changes are of no use.
    if (logged_ > 2 * replayLimit_) {
        const std::size_t drop = logged_ - replayLimit_;
        owners_.erase(owners_.begin(), owners_.begin() + static_cast<std::ptrdiff_t>(drop));
        before_.EraseFront(drop);
        after_.EraseFront(drop);
        base_ += drop;
        logged_ -= drop;
        Pad();
    }
}

bool TCommittedLines::OthersCommitted(std::size_t j, std::size_t k) const {
    const std::size_t own = moved_[j] + (k != j ? moved_[k] : 0u);
    return movedCount_ == own;
}

bool TCommittedLines::Replay(const TSwapSubNet* s, const LineValues& a, std::uint64_t at,
                             std::size_t& count) const {
    if (at < base_ || at > End() || End() - at > replayLimit_) return false;
    if (!a.usable || at == End()) return true;  // nothing crosses a, or nothing to replay
    double values[KernelValueCount];
    KernelValues(a, values);
    const double* beforeColumns[KernelValueCount];
    const double* afterColumns[KernelValueCount];
    const std::int64_t change = ReplayKernel(
        before_.Columns(beforeColumns), after_.Columns(afterColumns), owners_.data(),
        static_cast<std::size_t>(at - base_), logged_, values, reinterpret_cast<std::uintptr_t>(s));
    count = static_cast<std::size_t>(static_cast<std::int64_t>(count) + change);
    return true;
}

}  // namespace tessaro::cost_detail
