// The run protocol shared by every optimiser: elapsed time across the clock's quirks and
// the status line.
#include <gtest/gtest.h>

#include <deque>

#include "plugin/optimizers/Optimizer_Abstract.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"
#include "support/TwinRuns.h"

namespace tessaro::test {
namespace {

// The start and finish are given as hour, minute, second and millisecond, with the stamped whole
// seconds and the text expected from them.
struct ElapsedCase {
    const char* name;
    platform::TimeOfDay start;
    platform::TimeOfDay finish;
    std::int32_t seconds;
    const char* text;
    friend void PrintTo(const ElapsedCase& c, std::ostream* os) { *os << c.name; }
};

class Elapsed : public ::testing::TestWithParam<ElapsedCase> {
  protected:
    // The scripted clock is platform state, so it is reset on both sides of each case.
    void SetUp() override { platform::ResetPlatform(); }
    void TearDown() override { platform::ResetPlatform(); }
};

TEST_P(Elapsed, IsStampedInWholeSecondsAndNeverBelowOne) {
    const ElapsedCase c = GetParam();
    // The clock is read at construction, at Start and when Finish stamps the time.
    std::deque<platform::TimeOfDay> readings{c.start, c.start, c.finish};
    // The lambda returns the front reading and pops it only while more than one remains. Every
    // read after the third therefore repeats the finish time.
    platform::SetClock([&readings] {
        platform::TimeOfDay t = readings.front();
        if (readings.size() > 1) readings.pop_front();
        return t;
    });
    TSwapDataSet data("", smPinSwap);
    auto* optimizer = data.Make<TSwapOptimizer_Abstract>(&data);
    EXPECT_TRUE(optimizer->Run());
    // Examples: 10:00:00.100 to 10:00:00.900 is stamped as 1 second while the text shows 00:00:00;
    // 23:59:50 to 00:00:05 wraps to 10 + 5 = 15; 8:15:00 to 8:18:07.999 gives 187, dropping the
    // milliseconds.
    EXPECT_EQ(optimizer->ElapsedSeconds, c.seconds);
    EXPECT_EQ(optimizer->ElapsedText, c.text);
    EXPECT_EQ(optimizer->ElapsedTime.millisecond, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, Elapsed,
    ::testing::Values(
        ElapsedCase{"under_a_second", {10, 0, 0, 100}, {10, 0, 0, 900}, 1, "00:00:00"},
        ElapsedCase{"across_midnight", {23, 59, 50, 0}, {0, 0, 5, 0}, 15, "00:00:15"},
        ElapsedCase{"minutes", {8, 15, 0, 0}, {8, 18, 7, 999}, 187, "00:03:07"},
        ElapsedCase{"hours", {1, 0, 0, 0}, {13, 30, 1, 0}, 45001, "12:30:01"}),
    ByPrinted());

// 100 * 3600 + 61 = 360061 seconds, shown as "100:01:01": hours are not cut to two digits.
TEST(ElapsedText, RunsOfAHundredHoursGrowLonger) {
    EXPECT_EQ(FormatElapsed(100 * 3600 + 61), "100:01:01");
    EXPECT_EQ(FormatElapsed(0), "00:00:00");
}

TEST(Status, ShowsCrossingsCostsAndIterationsInPaneThree) {
    StandInHost host(FanDesign({0, 1}), AtTheScreen::ScriptAndNotices);
    TSwapDataSet data(host.BoardPath(), smPinSwap);
    auto* optimizer = data.Make<TSwapOptimizer_Abstract>(&data);
    // The totals are set directly rather than computed. A ConnectionCost of 12345678 appears in
    // the pane as 12.35.
    data.XOvers = 3;
    data.ConnectionCost = 12345678;
    optimizer->Iterations = 7;
    optimizer->ShowStatus();
    EXPECT_EQ(host.App().StatusPane(3),
              " X-Overs:3 ConnectionCost:12.35 TotalCost:12.50 Iterations:7");
}

}  // namespace
}  // namespace tessaro::test
