// Hot spots a sub-net gets from its copper, and the sub-net's own end point (the hot spot
// farthest from its pad).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

using Spot = std::tuple<std::int32_t, std::int32_t, int>;  // x, y, layer

// One row of the table: the layer of pad U1-1, the copper to add, the expected hot spots, the x of
// the farthest one, the expected primitive count, and whether the pad carries a jumper id.
struct HotSpotCase {
    const char* name;
    int padLayer;
    std::function<void(design::BoardData&)> copper;  // added on net A around pad U1-1 at (0,0)
    std::vector<Spot> spots;                         // expected, any order
    double bestX;                                    // x (mm) of the farthest hot spot
    // Primitives in the sub-net, pad included: the arc row expects 2 primitives but only the pad's
    // hot spot.
    std::size_t prims;
    bool jumper = false;
};

// Converts millimetres to board units with Mm; the layer number is used unchanged.
Spot At(double x, double y, int layer) {
    return {Mm(x), Mm(y), layer};
}

// Each row builds U1-1 on net A at (0,0) and U1-2 on net B at 10 mm, so the copper under test
// touches only pad 1.
TEST(SubNetHotSpots, FollowTheKindOfEachPrimitive) {
    const HotSpotCase cases[] = {
        {"pad alone", 1, [](design::BoardData&) {}, {At(0, 0, 1)}, 0, 1},
        {"through-hole pad", 74, [](design::BoardData&) {}, {At(0, 0, 74)}, 0, 1},
        {"track to a through via: one hot spot on the multi-layer",
         1,
         [](design::BoardData& b) {
             // The track end gives (3,0) on layer 1 and the via from 1 to 32 gives a single spot
             // (3,0) on layer 74, not one spot per layer.
             b.tracks.push_back(Track(0, 0, 3, 0, "A"));
             b.vias.push_back(Via(3, 0, "A", 1, 32));
         },
         {At(0, 0, 1), At(3, 0, 1), At(3, 0, 74)},
         3,
         3},
        {"blind via 1 to 3: one per layer, the duplicate refused",
         1,
         [](design::BoardData& b) {
             // The via from 1 to 3 gives one spot on each of layers 1, 2 and 3. Its layer-1 spot
             // falls on the track end, so (3,0,1) is expected only once.
             b.tracks.push_back(Track(0, 0, 3, 0, "A"));
             b.vias.push_back(Via(3, 0, "A", 1, 3));
         },
         {At(0, 0, 1), At(3, 0, 1), At(3, 0, 2), At(3, 0, 3)},
         3,
         3},
        {"two tracks sharing an end",
         1,
         [](design::BoardData& b) {
             // The shared end (2,0) is expected once, so three spots come from four track ends.
             b.tracks.push_back(Track(0, 0, 2, 0, "A"));
             b.tracks.push_back(Track(2, 0, 4, 0, "A"));
         },
         {At(0, 0, 1), At(2, 0, 1), At(4, 0, 1)},
         4,
         3},
        {"arc: copper without hot spots",
         1,
         [](design::BoardData& b) { b.arcs.push_back(Arc(0, 2, 2, 270, 360, "A")); },
         {At(0, 0, 1)},
         0,
         2},
        {"jumper pad: reached through its jumper only",
         1,
         [](design::BoardData& b) { b.tracks.push_back(Track(0, 0, 2, 0, "A")); },
         {At(0, 0, 1), At(2, 0, 1)},
         2,
         2,
         true},
    };
    for (const HotSpotCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = NewDesign();
        data.schematics[0].components.push_back(
            Sch("U1", "U1ID", {{"1", "A", "1"}, {"2", "B", "1"}}));
        data.board->components.push_back(
            Footprint("U1", "U1ID", {{"1", 0, 0, "A", c.padLayer}, {"2", 10, 0, "B"}}));
        // The copper must be added before the data is moved into the host, because after the move
        // only the host's board is reachable.
        c.copper(*data.board);
        StandInHost host(std::move(data));
        // The jumper id goes onto the host's pad object after construction but before Build, so
        // Build sees it.
        if (c.jumper) host.Board().PadObject("U1-1")->SetJumperId("J1");

        auto dataSet = host.Build(smPinSwap);
        TSwapPin* pin = PinOfPad(*dataSet, host.Pad("U1-1"));
        ASSERT_NE(pin, nullptr);
        TSwapSubNet* subNet = pin->SubNet;
        ASSERT_NE(subNet, nullptr);
        EXPECT_EQ(subNet->Prims.size(), c.prims);

        // HotSpots order is not checked here. Both lists are sorted as (x, y, layer) tuples so
        // that only the contents are compared.
        std::vector<Spot> spots;
        for (THotSpot* spot : subNet->HotSpots.InOrder())
            spots.emplace_back(spot->X, spot->Y, spot->Layer);
        std::vector<Spot> expected = c.spots;
        std::sort(spots.begin(), spots.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(spots, expected);

        // Every row places its copper along y = 0, so only x needs to differ between rows.
        ASSERT_NE(subNet->BestHotSpot, nullptr);
        EXPECT_EQ(subNet->BestHotSpot->X, Mm(c.bestX));
        EXPECT_EQ(subNet->BestHotSpot->Y, 0);
        ExpectBuildInvariants(*dataSet);
    }
}

// Spots at (3,0) on layer 1, at (0,3), and the via at (3,0) on layer 74 all lie 3 mm from the pad.
// The winner must be whichever of them InOrder yields first, on any layer.
TEST(SubNetHotSpots, FarthestTieGoesToTheFirstInListOrder) {
    // Both ends of the track are 3 mm from the pad; so is the through via on the multi-layer.
    auto data = NewDesign();
    data.schematics[0].components.push_back(Sch("U1", "U1ID", {{"1", "A", "1"}, {"2", "B", "1"}}));
    data.board->components.push_back(
        Footprint("U1", "U1ID", {{"1", 0, 0, "A"}, {"2", 10, 0, "B"}}));
    data.board->tracks.push_back(Track(0, 0, 0, 3, "A"));
    data.board->tracks.push_back(Track(0, 3, 3, 0, "A"));
    data.board->vias.push_back(Via(3, 0, "A", 1, 32));
    StandInHost host(std::move(data));
    auto dataSet = host.Build(smPinSwap);
    TSwapSubNet* subNet = PinOfPad(*dataSet, host.Pad("U1-1"))->SubNet;

    // The loop stops at the first spot at either tied location, and BestHotSpot must point to that
    // same object.
    THotSpot* first = nullptr;
    for (THotSpot* spot : subNet->HotSpots.InOrder()) {
        const bool farthest =
            (spot->X == Mm(3) && spot->Y == 0) || (spot->X == 0 && spot->Y == Mm(3));
        if (farthest) {
            first = spot;
            break;
        }
    }
    EXPECT_EQ(subNet->BestHotSpot, first);
}

// A jumper pad with no copper collects no hot spots, yet BestHotSpot is still non-null: it is the
// pin's PadLocation.
TEST(SubNetHotSpots, PadWithoutHotSpotFallsBackToItsCentre) {
    auto data = NewDesign();
    data.schematics[0].components.push_back(Sch("U1", "U1ID", {{"1", "A", "1"}, {"2", "B", "1"}}));
    data.board->components.push_back(
        Footprint("U1", "U1ID", {{"1", 0, 0, "A"}, {"2", 10, 0, "B"}}));
    StandInHost host(std::move(data));
    host.Board().PadObject("U1-2")->SetJumperId("J7");
    auto dataSet = host.Build(smPinSwap);
    TSwapPin* pin = PinOfPad(*dataSet, host.Pad("U1-2"));
    ASSERT_NE(pin->SubNet, nullptr);
    EXPECT_EQ(pin->SubNet->HotSpots.Count(), 0);
    EXPECT_EQ(pin->SubNet->BestHotSpot, pin->PadLocation);
}

}  // namespace
}  // namespace tessaro::test
