// Writing the assignment to the board: moved copper, nets given away to pins without net,
// an update that fails anywhere leaves the board as it was.
#include <gtest/gtest.h>

#include "plugin/frame/base/HostAccess.h"
#include "support/BoardInspect.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

bool ShownError(const platform::ScriptedPerson& person, const std::string& text) {
    for (const auto& i : person.History())
        if (i.dialog.kind == platform::DialogKind::Error && i.dialog.text == text &&
            i.dialog.caption == "Error")
            return true;
    return false;
}

// U1-1 on A and U1-2 on B, each with a stub of routing that must move with its pad.
DesignBuilder StubbedPins() {
    DesignBuilder design;
    design.SwapPin("U1", "1", 0, 0, "A")
        .Track(0, 0, 0, -2.54, "A")
        .SwapPin("U1", "2", 5.08, 0, "B")
        .Track(5.08, 0, 5.08, -2.54, "B");
    return design;
}

// U1-1 and U1-2 exchange nets.
hostapp::design::DesignData Exchanged() {
    return StubbedPins()
        .FixedPin("J1", "1", 5.08, 25.4, "A")
        .FixedPin("J1", "2", 0, 25.4, "B")
        .Build();
}

// The analysed model after U1-1 has exchanged nets with each of `partners` in turn, ready
// to be written to the board.
std::unique_ptr<TSwapDataSet> ModelAfterExchanges(StandInHost& host,
                                                  const std::vector<std::string>& partners) {
    auto data = host.Analysed();
    TSwapSubNet* a = SubNetOf(*data, host, "U1-1");
    data->PrepareGroup(a->PinGroup());
    for (const std::string& partner : partners) {
        TSwapSubNet* other = SubNetOf(*data, host, partner);
        data->TryExchange(a, other);
        data->CommitExchange(a, other);
    }
    data->RemoveConnectionLines();
    return data;
}

std::unique_ptr<TSwapDataSet> ExchangedModel(StandInHost& host) {
    return ModelAfterExchanges(host, {"U1-2"});
}

// The nets of the track objects of the board, in board order.
std::vector<std::string> TrackNets(hostapp::Board& board) {
    std::vector<std::string> nets;
    auto it = board.BoardIterator_Create();
    it->AddFilter_ObjectSet(host::MkSet(host::eTrackObject));
    it->AddFilter_LayerSet(host::LayerSet::AllLayers());
    for (auto* p = it->FirstPCBObject(); p; p = it->NextPCBObject())
        nets.push_back(p->Net() ? platform::Narrow(p->Net()->Name()) : "");
    return nets;
}

TEST(ApplyChanges, MovesEveryChangedSubNetWithItsCopperOnce) {
    StandInHost host(Exchanged(), AtTheScreen::ScriptAndNotices);
    auto data = ExchangedModel(host);
    data->ApplyChanges();
    EXPECT_EQ(host.PadNet("U1-1"), "B");
    EXPECT_EQ(host.PadNet("U1-2"), "A");
    EXPECT_EQ(TrackNets(host.Board()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(host.PadNet("J1-1"), "A");
    for (TSwapSubNet* s : data->SwapSubNets) EXPECT_EQ(s->BoardNet, s->CurrentNet());
    const auto& activity = host.Board().Activity();
    EXPECT_EQ(activity.modifyBegins, activity.modifyEnds);

    // A second application finds nothing left to move.
    const int begins = activity.modifyBegins;
    data->ApplyChanges();
    EXPECT_EQ(host.Board().Activity().modifyBegins, begins);
}

TEST(ApplyChanges, GivesANetToAPinWithoutNetAndTakesItFromTheOther) {
    StandInHost host(DesignBuilder()
                         .SwapPin("U1", "1", 0, 0, "A")
                         .SwapPin("U1", "2", 5.08, 0, "")
                         .FixedPin("J1", "1", 5.08, 25.4, "A")
                         .Build(),
                     AtTheScreen::ScriptAndNotices);
    auto data = host.Analysed();
    TSwapSubNet* withNet = SubNetOf(*data, host, "U1-1");
    TSwapSubNet* without = SubNetOf(*data, host, "U1-2");
    EXPECT_EQ(without->Index, NoNetSubNetIndex);
    data->PrepareGroup(withNet->PinGroup());
    Recount(*data);
    data->TryExchange(withNet, without);
    data->CommitExchange(withNet, without);
    // The formerly unconnected pin now runs to J1-1; the other carries the empty slot.
    EXPECT_EQ(data->ConnectionLength(without), 1000.0 * 10000);
    EXPECT_EQ(data->ConnectionLength(withNet), 0);
    EXPECT_EQ(data->ConnectionCost, 1000.0 * 10000);
    data->RemoveConnectionLines();
    data->ApplyChanges();
    EXPECT_EQ(host.PadNet("U1-2"), "A");
    EXPECT_EQ(host.PadNet("U1-1"), "");
}

// U1-1, U1-2 and U1-3 pass their nets round: A to U1-2, B to U1-3, C to U1-1. No single
// move of the three can be undone on its own without leaving two pins on one net.
hostapp::design::DesignData Rotated() {
    return StubbedPins()
        .SwapPin("U1", "3", 10.16, 0, "C")
        .FixedPin("J1", "1", 5.08, 25.4, "A")
        .FixedPin("J1", "2", 10.16, 25.4, "B")
        .FixedPin("J1", "3", 0, 25.4, "C")
        .Build();
}

std::unique_ptr<TSwapDataSet> RotatedModel(StandInHost& host) {
    return ModelAfterExchanges(host, {"U1-2", "U1-3"});
}

// Each host call the update makes, by operation and call number within the update.
std::vector<std::pair<std::string, int>> UpdateCalls() {
    StandInHost host(Rotated(), AtTheScreen::ScriptAndNotices);
    auto data = RotatedModel(host);
    const auto before = host.App().Faults().AllCalls();
    data->ApplyChanges();
    const auto after = host.App().Faults().AllCalls();
    EXPECT_EQ(host.PadNet("U1-1"), "C");
    EXPECT_EQ(host.PadNet("U1-2"), "A");
    EXPECT_EQ(host.PadNet("U1-3"), "B");
    std::vector<std::pair<std::string, int>> calls;
    for (const auto& [operation, count] : after) {
        const auto earlier = before.find(operation);
        const int made = count - (earlier == before.end() ? 0 : earlier->second);
        for (int n = 1; n <= made; ++n) calls.emplace_back(operation, n);
    }
    return calls;
}

TEST(ApplyChanges, AFailureAnywhereInTheUpdatePutsTheWholeBoardBack) {
    const auto calls = UpdateCalls();
    // The update moves three sub-nets, one with routing: at least both ends of every move.
    ASSERT_GE(calls.size(), 10u);
    for (const auto& [operation, n] : calls) {
        SCOPED_TRACE(operation + ":" + std::to_string(n));
        StandInHost host(Rotated(), AtTheScreen::ScriptAndNotices);
        auto data = RotatedModel(host);
        const auto input = CopperNets(host.Board());
        host.App().Faults().FailOn(operation, n);
        EXPECT_THROW(data->ApplyChanges(), host::HostError);
        EXPECT_EQ(CopperNets(host.Board()), input);
        EXPECT_TRUE(ShownError(host.person, "Failed to update PCB Document"));
        for (TSwapSubNet* s : data->SwapSubNets) EXPECT_EQ(s->BoardNet, s->OriginalNet);
        // Only a close the host itself refused leaves a modification open.
        const auto& activity = host.Board().Activity();
        EXPECT_EQ(activity.modifyBegins - activity.modifyEnds,
                  operation == "IPCB_Primitive.EndModify" ? 1 : 0);
        const auto* server = dynamic_cast<hostapp::PcbServer*>(PCBServer());
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->OpenBatches(), operation == "IPCB_ServerInterface.PostProcess" ? 1 : 0);

        // Nothing was written, so a second try writes everything.
        host.App().Faults().Clear();
        data->ApplyChanges();
        EXPECT_EQ(host.PadNet("U1-1"), "C");
        EXPECT_EQ(host.PadNet("U1-3"), "B");
    }
}

}  // namespace
}  // namespace tessaro::test
