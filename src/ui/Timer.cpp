#include "ui/Timer.h"

#include <algorithm>

#include "platform/Platform.h"

namespace ui {

Timer::Timer() {
    Restart();
    TimerList::Instance().Add(this);
}

Timer::~Timer() {
    TimerList::Instance().Remove(this);
}

void Timer::SetInterval(std::uint32_t ms) {
    interval_ = ms;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) Restart();
}

void Timer::Restart() {
    dueAt_ = platform::Ticks() + interval_;
}

TimerList& TimerList::Instance() {
    static TimerList list;
    return list;
}

void TimerList::Add(Timer* timer) {
    timers_.push_back(timer);
}

void TimerList::Remove(Timer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

Timer* TimerList::EarliestDue(std::uint64_t until) const {
    Timer* earliest = nullptr;
    for (Timer* timer : timers_)
        if (timer->CanFire() && timer->dueAt_ <= until &&
            (!earliest || timer->dueAt_ < earliest->dueAt_))
            earliest = timer;
    return earliest;
}

void TimerList::FireDue() {
    const std::uint64_t now = platform::Ticks();
    // Each timer due now fires once: it is rescheduled from now before its hook runs (which
    // may destroy it), and a timer made or restarted by a hook is due later than now, so
    // this ends.
    while (Timer* timer = EarliestDue(now)) {
        timer->Restart();
        auto hook = timer->onTimer;
        if (hook) hook();
    }
}

void TimerList::LetTimePass(std::uint64_t ms) {
    const std::uint64_t now = platform::Ticks();
    const std::uint64_t end = ms > UINT64_MAX - now ? UINT64_MAX : now + ms;
    while (Timer* timer = EarliestDue(end)) {
        if (timer->dueAt_ > platform::Ticks())
            platform::AdvanceTicks(timer->dueAt_ - platform::Ticks());
        FireDue();
    }
    if (end > platform::Ticks()) platform::AdvanceTicks(end - platform::Ticks());
}

}  // namespace ui
