/*
 * Tests PermutationFromChanges. Each change lists a component, a pad, the old net and the new net.
 * A pad's move goes to the pad that now carries its old net: in the first test A3 lost LED0 and C5
 * gained it, so A3 moves to C5. A pad whose net is unchanged, like D6 on GND, gives no move. An
 * empty net counts like any other.
 */
#include "kicad/constraints/PinPermutation.h"

#include <gtest/gtest.h>

namespace tessaro::test {
namespace {

using kicad::PadNetChange;

TEST(PinPermutation, EachSignalFollowsItsNet) {
    const auto permutation = kicad::PermutationFromChanges({{"U1", "A3", "LED0", "LED1"},
                                                            {"U1", "B4", "LED1", "LED2"},
                                                            {"U1", "C5", "LED2", "LED0"},
                                                            {"U1", "D6", "GND", "GND"}});
    EXPECT_EQ(permutation.moves, (kicad::PinMoves{{"A3", "C5"}, {"B4", "A3"}, {"C5", "B4"}}));
    EXPECT_TRUE(permutation.unmatched.empty());
}

TEST(PinPermutation, AnUnconnectedPadTakesPartLikeAnyOther) {
    const auto permutation =
        kicad::PermutationFromChanges({{"U1", "12", "TX", ""}, {"U1", "9", "", "TX"}});
    EXPECT_EQ(permutation.moves, (kicad::PinMoves{{"12", "9"}, {"9", "12"}}));
}

TEST(PinPermutation, ANetOnSeveralPadsPairsThemInNaturalOrder) {
    // VCC leaves pads 10 and 2 and arrives on 3 and 11. In natural order 2 pairs with 3 and 10
    // with 11, where plain string order would put 10 before 2.
    const auto permutation = kicad::PermutationFromChanges({{"U1", "10", "VCC", "A"},
                                                            {"U1", "2", "VCC", "B"},
                                                            {"U1", "3", "A", "VCC"},
                                                            {"U1", "11", "B", "VCC"}});
    EXPECT_EQ(permutation.moves,
              (kicad::PinMoves{{"2", "3"}, {"10", "11"}, {"3", "10"}, {"11", "2"}}));
}

TEST(PinPermutation, ChangesThatAreNoPermutationAreReported) {
    // Pad 2's old net B now sits on pad 1, giving the one move. Pad 1's old net A lands nowhere
    // and pad 2's new net C came from no pad, so both pads are reported as unmatched.
    const auto permutation =
        kicad::PermutationFromChanges({{"U1", "1", "A", "B"}, {"U1", "2", "B", "C"}});
    EXPECT_EQ(permutation.moves, (kicad::PinMoves{{"2", "1"}}));
    EXPECT_EQ(permutation.unmatched, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace tessaro::test
