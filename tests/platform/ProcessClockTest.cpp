/*
 * Tests the process and clock hooks. ExitProcess passes its code to a settable handler and still
 * ends the process if the handler returns. StandardOutput can be pointed at another stream and
 * back to std::cout. RandomSeed comes from a clock that can be replaced, unless a fixed seed is
 * set.
 */
#include <sstream>

#include "support/PlatformFixture.h"

using namespace platform;

namespace tessaro::test {
namespace {

using ProcessTest = PlatformTest;
using ClockTest = PlatformTest;

TEST_F(ProcessTest, ExitProcessHandsTheCodeToTheHandler) {
    // Throwing from the handler is what lets the test keep running, because a handler that returns
    // still ends the process.
    SetExitHandler([](int code) { throw ProcessExit{code}; });
    try {
        ExitProcess(3);
        FAIL() << "ExitProcess returned";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 3);
    }
}

TEST_F(ProcessTest, AHandlerThatReturnsStillEndsTheProcessWithTheCode) {
    // EXPECT_EXIT runs the block in a child process, so the exit with code 5 ends only that child.
    EXPECT_EXIT(
        {
            SetExitHandler([](int) {});
            StandardOutput() << "written before the end";
            ExitProcess(5);
        },
        ::testing::ExitedWithCode(5), "");
}

TEST_F(ProcessTest, StandardOutputCanBeRedirected) {
    std::ostringstream captured;
    SetStandardOutput(&captured);
    StandardOutput() << "ShowDialogWithCaption withError x\n";
    EXPECT_EQ(captured.str(), "ShowDialogWithCaption withError x\n");
    SetStandardOutput(nullptr);
    EXPECT_EQ(&StandardOutput(), &std::cout);
}

TEST_F(ClockTest, TheSeedFollowsTheClockUntilFixed) {
    SetClock([] { return TimeOfDay{1, 2, 3, 4}; });
    EXPECT_EQ(LocalTime().minute, 2);
    // The seed is milliseconds since midnight: for 1:02:03.004 it is ((1*60+2)*60+3)*1000+4 =
    // 3723004.
    EXPECT_EQ(RandomSeed(), ((1u * 60 + 2) * 60 + 3) * 1000 + 4);
    SetClock([] { return TimeOfDay{1, 2, 3, 5}; });
    EXPECT_EQ(RandomSeed(), ((1u * 60 + 2) * 60 + 3) * 1000 + 5);

    SetFixedRandomSeed(42);
    EXPECT_EQ(RandomSeed(), 42u);
    SetFixedRandomSeed(std::nullopt);
    // Clearing the fixed seed makes the seed follow the clock again, which still reads
    // 1:02:03.005.
    EXPECT_EQ(RandomSeed(), ((1u * 60 + 2) * 60 + 3) * 1000 + 5);
}

TEST_F(ClockTest, TheSystemClockGivesATimeOfDay) {
    TimeOfDay t = LocalTime();
    EXPECT_LT(t.hour, 24);
    EXPECT_LT(t.minute, 60);
    EXPECT_LT(t.second, 61);
    EXPECT_LT(t.millisecond, 1000);
    // The bound allows for second 60: the latest time, 23:59:60.999, gives 86400999, which is
    // below 86401000.
    EXPECT_LT(RandomSeed(), 24u * 3600 * 1000 + 1000);
}

}  // namespace

}  // namespace tessaro::test
