// The assignment mode on parts that swap whole gates and on differential pairs: a sub-part
// takes over all the nets of another, pin for pin in sequence order, or keeps its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "plugin/frame/Drivers.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

using Pads = std::vector<std::string>;

struct UnitCase {
    const char* name;
    const char* fixture;
    // The pads of each sub-part in sequence order (for pairs: positive, then negative).
    std::vector<Pads> units;
    // The nets the length optimum gives each sub-part's pads, unit by unit.
    std::vector<Pads> expected;
    friend void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }
};

const UnitCase Cases[] = {
    // The four gates of U1: gate 4 is far from its own connector pins, so the shortest whole
    // (66.3 mm of straight lines against 68.8 mm for the next best) moves every gate.
    {"Gates",
     "interactive-parts.json",
     {{"U1-1", "U1-2", "U1-3"},
      {"U1-4", "U1-5", "U1-6"},
      {"U1-9", "U1-10", "U1-8"},
      {"U1-12", "U1-13", "U1-11"}},
     {{"A2", "B2", "Y2"}, {"A3", "B3", "Y3"}, {"A4", "B4", "Y4"}, {"A1", "B1", "Y1"}}},
    // CLK and DAT reach the connector in the other order.
    {"Pairs",
     "interactive-pairs.json",
     {{"U1-1", "U1-2"}, {"U1-3", "U1-4"}},
     {{"DAT_P", "DAT_N"}, {"CLK_P", "CLK_N"}}},
};

class AssignmentUnits : public ::testing::TestWithParam<UnitCase> {
  protected:
    void TearDown() override { platform::SetFixedRandomSeed(std::nullopt); }

    // Runs the assignment mode with the seed; every sub-part's nets (and every pad's in `all`).
    static std::vector<Pads> Run(const UnitCase& c, std::uint32_t seed, std::vector<Pads>* before,
                                 std::vector<Pads>* all = nullptr) {
        StandInHost host(c.fixture, AtTheScreen::ScriptAndNotices);
        platform::SetFixedRandomSeed(seed);
        if (before)
            for (const Pads& unit : c.units) before->push_back(host.PadNets(unit));
        // No pin swap group: the fast step completes no pin, so the crossing step follows
        // without a question.
        EXPECT_TRUE(RunAutoOptimization(host.BoardPath(), AutoRunOptimizers::Assignment));
        EXPECT_EQ(host.person.Remaining(), 0u);
        std::vector<Pads> nets;
        for (const Pads& unit : c.units) nets.push_back(host.PadNets(unit));
        if (all) {
            const auto snapshot = host.App().Snapshot();
            for (const auto& component : snapshot.board->components) {
                Pads pads;
                for (const auto& pad : component.pads) pads.push_back(pad.net);
                all->push_back(pads);
            }
        }
        return nets;
    }
};

TEST_P(AssignmentUnits, SubPartsTakeTheShorterNetsWhole) {
    std::vector<Pads> before;
    const std::vector<Pads> after = Run(GetParam(), 3, &before);
    EXPECT_EQ(after, GetParam().expected);
    // Never split, polarity and sequence kept: each sub-part holds exactly the nets one
    // sub-part held before, in the same order.
    for (const Pads& nets : after)
        EXPECT_NE(std::find(before.begin(), before.end(), nets), before.end())
            << ::testing::PrintToString(nets);
}

TEST_P(AssignmentUnits, TheSameSeedGivesTheSameBoard) {
    std::vector<Pads> first, again;
    Run(GetParam(), 11, nullptr, &first);
    Run(GetParam(), 11, nullptr, &again);
    EXPECT_EQ(first, again);
}

// The default run moves pins of pin swap groups only: sub-parts stay as they are.
TEST_P(AssignmentUnits, TheDefaultRunLeavesSubPartsAlone) {
    StandInHost host(GetParam().fixture, AtTheScreen::ScriptAndNotices);
    std::vector<Pads> before;
    for (const Pads& unit : GetParam().units) before.push_back(host.PadNets(unit));
    EXPECT_TRUE(RunAutoOptimization(host.BoardPath()));
    std::vector<Pads> after;
    for (const Pads& unit : GetParam().units) after.push_back(host.PadNets(unit));
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AssignmentUnits, ::testing::ValuesIn(Cases), ByPrinted());

}  // namespace
}  // namespace tessaro::test
