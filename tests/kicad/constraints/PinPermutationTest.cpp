#include "kicad/constraints/PinPermutation.h"

#include <gtest/gtest.h>

namespace tessaro::test {
namespace {

using kicad::PadNetChange;

TEST(PinPermutation, EachSignalFollowsItsNet) {
    const auto permutation = kicad::PermutationFromChanges({{"A3", "LED0", "LED1"},
                                                            {"B4", "LED1", "LED2"},
                                                            {"C5", "LED2", "LED0"},
                                                            {"D6", "GND", "GND"}});
    EXPECT_EQ(permutation.moves, (kicad::PinMoves{{"A3", "C5"}, {"B4", "A3"}, {"C5", "B4"}}));
    EXPECT_TRUE(permutation.unmatched.empty());
}

TEST(PinPermutation, AnUnconnectedPadTakesPartLikeAnyOther) {
    const auto permutation = kicad::PermutationFromChanges({{"12", "TX", ""}, {"9", "", "TX"}});
    EXPECT_EQ(permutation.moves, (kicad::PinMoves{{"12", "9"}, {"9", "12"}}));
}

TEST(PinPermutation, ANetOnSeveralPadsPairsThemInNaturalOrder) {
    const auto permutation = kicad::PermutationFromChanges(
        {{"10", "VCC", "A"}, {"2", "VCC", "B"}, {"3", "A", "VCC"}, {"11", "B", "VCC"}});
    EXPECT_EQ(permutation.moves,
              (kicad::PinMoves{{"2", "3"}, {"10", "11"}, {"3", "10"}, {"11", "2"}}));
}

TEST(PinPermutation, ChangesThatAreNoPermutationAreReported) {
    const auto permutation = kicad::PermutationFromChanges({{"1", "A", "B"}, {"2", "B", "C"}});
    EXPECT_EQ(permutation.moves, (kicad::PinMoves{{"2", "1"}}));
    EXPECT_EQ(permutation.unmatched, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace tessaro::test
