/*
 * Checks the platform's tick counter and system colour table, both of which ResetPlatform
 * restores. Ticks start at zero and grow only through AdvanceTicks. Colours start at desktop
 * defaults, and a set value keeps only its low 24 bits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/Platform.h"
#include "support/PlatformFixture.h"

using namespace platform;

namespace tessaro::test {
namespace {

using TicksColoursTest = PlatformTest;

TEST_F(TicksColoursTest, TicksMoveOnlyWhenToldAndStartAgainAfterAReset) {
    EXPECT_EQ(Ticks(), 0u);
    AdvanceTicks(10);
    AdvanceTicks(5);
    EXPECT_EQ(Ticks(), 15u);
    // On the counter's 15, plain unsigned addition of the maximum would wrap to 14. The
    // expectation below requires the counter to stop at the maximum instead.
    AdvanceTicks(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(Ticks(), std::numeric_limits<std::uint64_t>::max()) << "saturates, never wraps";
    ResetPlatform();
    EXPECT_EQ(Ticks(), 0u);
}

TEST_F(TicksColoursTest, SystemColoursHaveDesktopDefaultsUntilSetAndAfterAReset) {
    EXPECT_EQ(SystemColour(SystemColourId::Window), 0xFFFFFFu);
    EXPECT_EQ(SystemColour(SystemColourId::ButtonShadow), 0xA0A0A0u);
    // The top byte 0xFF of the value set here is dropped when it is read back.
    SetSystemColour(SystemColourId::Window, 0xFF123456);
    EXPECT_EQ(SystemColour(SystemColourId::Window), 0x123456u) << "24 bits kept";
    EXPECT_EQ(SystemColour(SystemColourId::ButtonShadow), 0xA0A0A0u);
    ResetPlatform();
    EXPECT_EQ(SystemColour(SystemColourId::Window), 0xFFFFFFu);
}

}  // namespace
}  // namespace tessaro::test
