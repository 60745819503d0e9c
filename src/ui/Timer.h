// A timer: runs its hook every interval while enabled. It runs on the platform's virtual tick
// count (platform::Ticks), so it fires only when time passes: when the person waits, or
// when a test moves the ticks and lets the application process its messages.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

class Timer {
  public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Milliseconds; 0 never fires. Setting it starts the count again.
    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t ms);
    // Enabling starts the count from now, so disabling and enabling again restarts it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Runs when the timer falls due; it may disable, restart or destroy this timer.
    std::function<void()> onTimer;

    // When the timer falls due next (a tick count); meaningful while it can fire.
    std::uint64_t DueAt() const { return dueAt_; }
    bool CanFire() const { return enabled_ && interval_ > 0; }

  private:
    friend class TimerList;
    void Restart();
    std::uint32_t interval_ = 1000;
    bool enabled_ = true;
    std::uint64_t dueAt_ = 0;
};

// Every timer that exists, in the order made: fires the due ones.
class TimerList {
  public:
    static TimerList& Instance();
    void Add(Timer* timer);
    void Remove(Timer* timer);

    // Fires every timer due now, once each, earliest due first (ties in the order made); a
    // timer that fell due more than once meanwhile fires once, as the desktop's timers do.
    void FireDue();
    // Moves the ticks on by ms, stopping at each moment a timer falls due to fire it, so
    // timers fire in due order and as often as they fall due.
    void LetTimePass(std::uint64_t ms);

  private:
    Timer* EarliestDue(std::uint64_t until) const;
    std::vector<Timer*> timers_;
};

}  // namespace ui
