// Hot spots of nets, the cost at the start of a run, neighbours, the displayed connection
// lines and the measurement of a board.
#include <gtest/gtest.h>

#include <cmath>

#include "hostapp/HostApplication.h"
#include "plugin/model/Geometry.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"
#include "support/TwinRuns.h"

namespace tessaro::test {
namespace {

// Board coordinates are in units of a ten-thousandth of a mil, so 1 mil is 10000 units; the
// builder takes millimetres, so a distance of d mil is written as d * 0.0254.
constexpr std::int32_t Mil = 10000;

// U1-1 on the top layer at the origin reaches its net A either through a bottom-layer pad
// 4 mil away or through a top-layer pad `sameLayerMil` away.
struct PenaltyCase {
    // This is the distance along X from U1-1 to the same-layer pad of net A.
    int sameLayerMil;
    // This is true when the top-layer pad at sameLayerMil should be chosen over the 4 mil
    // bottom-layer pad plus the layer penalty.
    bool sameLayerWins;
    friend void PrintTo(const PenaltyCase& c, std::ostream* os) {
        *os << "same layer " << c.sameLayerMil << " mil";
    }
};

class NearestHotSpot : public ::testing::TestWithParam<PenaltyCase> {};

// The four cases bracket LayerPenalty. At 33 mil the same-layer pad still beats 4 mil plus the
// penalty, and at 35 mil it no longer does. Changing the penalty moves this boundary and breaks
// one side.
TEST_P(NearestHotSpot, ChargesTheLayerChange) {
    const PenaltyCase c = GetParam();
    // The J1-1 pad at 0.1016 mm (4 mil) sits on layer 32, and J1-2 sits on layer 1 beside U1-1.
    // U1-2 and J1-3 put net B far away so that U1-1 shares its group with one other sub-net.
    StandInHost host(DesignBuilder()
                         .SwapPin("U1", "1", 0, 0, "A")
                         .SwapPin("U1", "2", 0, 76.2, "B")
                         .FixedPin("J1", "1", 0.1016, 0, "A", 32)
                         .FixedPin("J1", "2", c.sameLayerMil * 0.0254, 0, "A", 1)
                         .FixedPin("J1", "3", 0, 78.74, "B")
                         .Build(),
                     AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    TSwapSubNet* s = SubNetOf(*data, host, "U1-1");
    // The net hot spot is chosen only once the group is prepared. Before that, CurrentNetHotSpot
    // stays null (see CostStart below).
    data->PrepareGroup(s->PinGroup());
    const THotSpot* end = s->CurrentNetHotSpot();
    ASSERT_NE(end, nullptr);
    if (c.sameLayerWins) {
        EXPECT_EQ(end->Layer, 1);
        EXPECT_EQ(end->X, c.sameLayerMil * Mil);
        // When the pad is on the same layer, the length is the bare distance with nothing added.
        EXPECT_EQ(data->ConnectionLength(s), c.sameLayerMil * Mil);
    } else {
        EXPECT_EQ(end->Layer, 32);
        EXPECT_EQ(end->X, 4 * Mil);
        // When the layer changes, the length is 4 mil plus LayerPenalty.
        EXPECT_EQ(data->ConnectionLength(s), 4 * Mil + LayerPenalty);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, NearestHotSpot,
                         ::testing::Values(PenaltyCase{29, true}, PenaltyCase{33, true},
                                           PenaltyCase{35, false}, PenaltyCase{200, false}),
                         ByPrinted());

TEST(CostStart, NetsAreReachedOnlyThroughCopperOfGroupedPins) {
    // Each net has one grouped pin; J1's copper is not counted until a group is prepared.
    StandInHost host(FanDesign({1, 0, 2}), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    ASSERT_EQ(data->SwapSubNets.size(), 3u);
    for (TSwapSubNet* s : data->SwapSubNets) {
        EXPECT_EQ(s->CurrentNetHotSpot(), nullptr);
        EXPECT_TRUE(s->Crossings.empty());
    }
    EXPECT_EQ(data->XOvers, 0);
    EXPECT_EQ(data->ConnectionCost, 0);

    // Preparing the group brings J1's copper into reach, so lines and crossings appear only from
    // here.
    data->PrepareGroup(data->PinSwapGroups[0]);
    Recount(*data);
    // U1-1 and U1-2 run to each other's J1 position and cross; U1-3 runs straight.
    EXPECT_EQ(data->XOvers, 1);
    // Connection cost is Manhattan: each slanted line spans 100 mil across and 1000 mil down.
    // MeasureBoard below measures the same lines in Euclid distance instead.
    const double slanted = 100.0 * Mil + 1000.0 * Mil;
    EXPECT_EQ(data->ConnectionCost, 2 * slanted + 1000.0 * Mil);
    // With the single crossing, the total exceeds the connection cost by 50000.
    EXPECT_EQ(data->TotalCost(), 50000 + data->ConnectionCost);
}

// Both ends of every net are grouped pins (U1 and U2 swap), so each line is drawn from the
// start, and the shuffled order makes them cross.
hostapp::design::DesignData CrossedGroups() {
    // This is a permutation of 0..7. U2's pins sit in this shuffled order, so lines from U1's
    // evenly spaced pins must cross.
    const int order[] = {5, 2, 7, 0, 3, 6, 1, 4};
    DesignBuilder b;
    for (int i = 0; i < 8; ++i) {
        const std::string net = "N" + std::to_string(i);
        b.SwapPin("U1", std::to_string(i + 1), i * 2.54, 0, net);
        b.SwapPin("U2", std::to_string(i + 1), order[i] * 2.54, 25.4, net);
    }
    return b.Build();
}

TEST(CostStart, TotalsMatchAFreshCountWhenGroupsReachEachOther) {
    StandInHost host(CrossedGroups(), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    EXPECT_GT(data->XOvers, 0);
    EXPECT_EQ(data->XOvers, data->CountCrossings());
    EXPECT_EQ(data->ConnectionCost, FreshLength(*data));
    EXPECT_GT(data->ConnectionCost, 0);
}

TEST(CostStart, NeighboursAreTheOtherSubNetsOfTheGroupNearestFirst) {
    StandInHost host(ShuffledFan(12, 4), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    for (TSwapSubNet* s : data->SwapSubNets) {
        // Each of the twelve sub-nets lists the other eleven and never itself.
        ASSERT_EQ(s->Neighbours.size(), 11u);
        EXPECT_EQ(std::count(s->Neighbours.begin(), s->Neighbours.end(), s), 0);
        // Neighbours are ordered by Euclid distance between BestHotSpots, never decreasing; ties
        // may fall either way.
        for (std::size_t i = 1; i < s->Neighbours.size(); ++i)
            EXPECT_LE(Euclid(s->BestHotSpot, s->Neighbours[i - 1]->BestHotSpot),
                      Euclid(s->BestHotSpot, s->Neighbours[i]->BestHotSpot));
    }
}

TEST(CostStart, WithoutNeighboursListsNoneAndCostsTheSame) {
    StandInHost withHost(CrossedGroups(), AtTheScreen::ScriptAndNotices);
    StandInHost withoutHost(CrossedGroups(), AtTheScreen::ScriptAndNotices);
    auto with = withHost.Analysed();
    // The model is built without the cost pass, so that NeedsNeighbours can be cleared before
    // InitialiseCost runs. Setting the flag afterwards would come too late.
    auto without = withoutHost.Analysed(/*buildOnly=*/true);
    without->NeedsNeighbours = false;
    without->InitialiseCost();
    for (const TSwapSubNet* s : with->SwapSubNets) EXPECT_FALSE(s->Neighbours.empty());
    for (const TSwapSubNet* s : without->SwapSubNets) EXPECT_TRUE(s->Neighbours.empty());
    EXPECT_GT(with->XOvers, 0);
    // Skipping neighbours must leave crossings and connection cost exactly as they are.
    EXPECT_EQ(without->XOvers, with->XOvers);
    EXPECT_EQ(without->ConnectionCost, with->ConnectionCost);
}

// The connection objects of a board that carry the given net ("" for any).
std::vector<host::IPCB_Connection*> Connections(hostapp::Board& board, const std::string& net) {
    std::vector<host::IPCB_Connection*> out;
    auto it = board.BoardIterator_Create();
    it->AddFilter_ObjectSet(host::MkSet(host::eConnectionObject));
    it->AddFilter_LayerSet(host::LayerSet::AllLayers());
    for (auto* p = it->FirstPCBObject(); p; p = it->NextPCBObject()) {
        auto* c = dynamic_cast<host::IPCB_Connection*>(p);
        if (!c) continue;
        host::IPCB_Net* n = c->Net();
        // An empty net name matches every connection, including those with no net.
        if (net.empty() || (n && platform::Narrow(n->Name()) == net)) out.push_back(c);
    }
    return out;
}

TEST(DisplayLines, ShowEverySwappableConnectionOnTheAuxiliaryNet) {
    StandInHost host(FanDesign({1, 0}), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    // Cost initialisation draws one line per swappable sub-net; without a net point yet,
    // each is the placeholder.
    auto shown = Connections(host.Board(), "PinSwapNet");
    // There is one placeholder line per swappable sub-net, both with the same placeholder ends.
    ASSERT_EQ(shown.size(), 2u);
    for (host::IPCB_Connection* c : shown) {
        EXPECT_EQ(c->GetLayer(), host::eConnectLayer);
        EXPECT_EQ(c->X1(), 0);
        EXPECT_EQ(c->Y2(), 100);
    }
    ASSERT_NE(data->PinSwapNet, nullptr);

    data->PrepareGroup(data->PinSwapGroups[0]);
    Recount(*data);
    TSwapSubNet* a = data->SwapSubNets[0];
    TSwapSubNet* b = data->SwapSubNets[1];
    data->TryExchange(a, b);
    data->CommitExchange(a, b);
    // After a committed exchange, the line runs from the pin's BestHotSpot to its new net hot
    // spot, keeping that end's layer.
    host::IPCB_Connection* line = a->Line->Connection;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->X1(), a->BestHotSpot->X);
    EXPECT_EQ(line->Y2(), a->CurrentNetHotSpot()->Y);
    EXPECT_EQ(line->Layer2(), a->CurrentNetHotSpot()->Layer);

    const auto& activity = host.Board().Activity();
    // Every begin-modify notice and call drawn by the line updates must be matched by an end.
    EXPECT_EQ(activity.notices[host::eNoticeBeginModify], activity.notices[host::eNoticeEndModify]);
    EXPECT_EQ(activity.modifyBegins, activity.modifyEnds);

    // Removing the lines deletes them from the board and clears each Line's Connection pointer.
    data->RemoveConnectionLines();
    EXPECT_TRUE(Connections(host.Board(), "PinSwapNet").empty());
    EXPECT_EQ(a->Line->Connection, nullptr);
}

TEST(DisplayLines, AFailingChangeStillClosesTheBrackets) {
    StandInHost host(FanDesign({1, 0}), AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    TSwapSubNet* s = data->SwapSubNets[0];
    // Failing the second coordinate write proves that the brackets opened by SetEnds are closed
    // even though the exception escapes.
    host.App().Faults().FailOn("IPCB_Connection.SetY2");
    EXPECT_THROW(data->SetEnds(s->Line, s->BestHotSpot, s->BestHotSpot), host::HostError);
    const auto& activity = host.Board().Activity();
    EXPECT_EQ(activity.notices[host::eNoticeBeginModify], activity.notices[host::eNoticeEndModify]);
    EXPECT_EQ(activity.modifyBegins, activity.modifyEnds);
}

TEST(MeasureBoard, ABoardWithoutConnectionsMeasuresNothing) {
    // Every net is a single pad: no connection objects at all.
    StandInHost host(
        DesignBuilder().SwapPin("U1", "1", 0, 0, "A").SwapPin("U1", "2", 2.54, 0, "B").Build(),
        AtTheScreen::ScriptAndNotices);
    // The model is built from the board path alone, without analysis. MeasureBoard reads the
    // board's own connection objects.
    TSwapDataSet data(host.BoardPath(), smPinSwap);
    // The -1 starting values show that MeasureBoard writes zero rather than leaving its outputs
    // alone.
    double length = -1;
    std::int32_t count = -1;
    data.MeasureBoard(length, count);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(count, 0);
}

TEST(MeasureBoard, CountsTheBoardsConnectionLinesAndTheirCrossings) {
    StandInHost host(FanDesign({1, 0, 2}), AtTheScreen::ScriptAndNotices);
    TSwapDataSet data(host.BoardPath(), smPinSwap);
    double length = 0;
    std::int32_t count = 0;
    data.MeasureBoard(length, count);
    const double slanted = std::sqrt(100.0 * 100.0 + 1000.0 * 1000.0) * Mil;
    EXPECT_NEAR(length, 2 * slanted + 1000.0 * Mil, 1e-3);
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace tessaro::test
