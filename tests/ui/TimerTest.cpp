// Timers run on the platform's virtual ticks: they fire only when time passes, in the order
// they fall due.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "support/PlatformFixture.h"
#include "ui/Application.h"
#include "ui/Timer.h"

namespace tessaro::test {
namespace {

class Timers : public PlatformTest {
  protected:
    // A timer that notes its name and the tick it fired at.
    std::unique_ptr<ui::Timer> Make(std::string name, std::uint32_t interval) {
        // The caller owns the returned timer, so it fires only while that pointer keeps it alive.
        auto timer = std::make_unique<ui::Timer>();
        timer->SetInterval(interval);
        // The hook records platform::Ticks() at firing time, so the expected lists read as due
        // times.
        timer->onTimer = [this, name] { fired.emplace_back(name, platform::Ticks()); };
        return timer;
    }
    using Firings = std::vector<std::pair<std::string, std::uint64_t>>;
    Firings fired;
};

TEST_F(Timers, NothingFiresUntilTheIntervalHasPassed) {
    auto timer = Make("a", 10);
    auto& app = ui::Application::Instance();
    // Without advancing ticks, no number of message loops makes a timer fall due.
    for (int i = 0; i < 5; ++i) app.ProcessMessages();
    EXPECT_TRUE(fired.empty()) << "no time passed";
    platform::AdvanceTicks(9);
    app.ProcessMessages();
    EXPECT_TRUE(fired.empty());
    platform::AdvanceTicks(1);
    app.ProcessMessages();
    // A second loop at the same tick fires nothing more: the count restarts at 10.
    app.ProcessMessages();
    EXPECT_EQ(fired, (Firings{{"a", 10}}));
}

TEST_F(Timers, LettingTimePassFiresEachTimerWhenItFallsDueInDueOrder) {
    auto a = Make("a", 10);
    auto b = Make("b", 15);
    auto once = Make("once", 25);
    // Replaces the hook set by Make; this one also disables its own timer after its first firing.
    once->onTimer = [&] {
        fired.emplace_back("once", platform::Ticks());
        once->SetEnabled(false);
    };

    // LetTimePass advances the ticks and fires each timer at its own due times: a at 10, 20 and
    // 30, b at 15 and 30, once at 25.
    ui::TimerList::Instance().LetTimePass(30);

    // At 30 a and b fall due together: the one made first fires first.
    EXPECT_EQ(fired,
              (Firings{{"a", 10}, {"b", 15}, {"a", 20}, {"once", 25}, {"a", 30}, {"b", 30}}));
    EXPECT_EQ(platform::Ticks(), 30u);
}

TEST_F(Timers, ATimerThatFellDueSeveralTimesUnseenFiresOnce) {
    auto a = Make("a", 10);
    platform::AdvanceTicks(100);
    // Due at 10, 20 and so on up to 100 without a loop running, the timer still fires only once,
    // at 100.
    ui::Application::Instance().ProcessMessages();
    EXPECT_EQ(fired, (Firings{{"a", 100}}));
    ui::TimerList::Instance().LetTimePass(10);
    EXPECT_EQ(fired, (Firings{{"a", 100}, {"a", 110}})) << "counted again from the late firing";
}

TEST_F(Timers, DisabledTimersAndTimersWithoutIntervalNeverFire) {
    auto off = Make("off", 10);
    off->SetEnabled(false);
    // A zero interval is kept alive by this variable, yet it never falls due.
    auto zero = Make("zero", 0);
    ui::TimerList::Instance().LetTimePass(1000);
    EXPECT_TRUE(fired.empty());
}

TEST_F(Timers, EnablingAgainRestartsTheCount) {
    auto a = Make("a", 10);
    ui::TimerList::Instance().LetTimePass(8);
    // Disabling and enabling again at tick 8 starts a fresh interval, so the next due time is 18,
    // not 10.
    a->SetEnabled(false);
    a->SetEnabled(true);  // as a selection change restarts its hand-over timer
    ui::TimerList::Instance().LetTimePass(8);
    EXPECT_TRUE(fired.empty());
    ui::TimerList::Instance().LetTimePass(2);
    EXPECT_EQ(fired, (Firings{{"a", 18}}));
}

TEST_F(Timers, AHookMayDestroyItsOwnTimerOrAnotherDueAtTheSameTime) {
    auto a = Make("a", 10);
    auto b = Make("b", 10);
    auto c = Make("c", 10);
    // All three fall due at 10; a fires first, being made first, and destroys b before b's turn
    // and then itself.
    a->onTimer = [&] {
        fired.emplace_back("a", platform::Ticks());
        b.reset();
        a.reset();
    };
    ui::TimerList::Instance().LetTimePass(20);
    // b never fires after being destroyed; c fires normally at 10 and 20.
    EXPECT_EQ(fired, (Firings{{"a", 10}, {"c", 10}, {"c", 20}}));
}

TEST_F(Timers, AHookThatRestartsItselfFiresAgainOnlyAfterAnotherInterval) {
    auto a = Make("a", 10);
    a->onTimer = [&] {
        fired.emplace_back("a", platform::Ticks());
        // Re-enabling inside the hook restarts the count from tick 10, so the same loop does not
        // fire it again.
        a->SetEnabled(true);
    };
    platform::AdvanceTicks(10);
    ui::Application::Instance().ProcessMessages();
    EXPECT_EQ(fired, (Firings{{"a", 10}}));
}

}  // namespace
}  // namespace tessaro::test
