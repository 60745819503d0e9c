// A host call that fails inside an interactive exchange: the pin, gate and pair swappers put
// both sides back before the failure reaches the driver, and announce nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plugin/frame/Drivers.h"
#include "support/BoardInspect.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

// One case per swapper: the command the driver runs, the board fixture it loads, the two prompts
// in that swapper's own wording, and the pad picked at each prompt.
struct SwapCase {
    const char* name;
    const ManualSwapCommand* command;
    const char* fixture;
    std::string firstPrompt;
    std::string secondPrompt;
    std::string first;
    std::string second;
    friend void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }
};

// The host operations an exchange uses, from taking the pins' nets to the message line.
const std::vector<std::string> ExchangeOperations{"IPCB_ServerInterface.PreProcess",
                                                  "IPCB_ServerInterface.PostProcess",
                                                  "IPCB_Primitive.Net",
                                                  "IPCB_Primitive.BeginModify",
                                                  "IPCB_Primitive.EndModify",
                                                  "IPCB_Primitive.SetNet",
                                                  "IPCB_Net.RemovePCBObject",
                                                  "IPCB_Net.AddPCBObject",
                                                  "IPCB_Net.Refresh",
                                                  "IPCB_Net.Name",
                                                  "IMessagesManager.AddMessage"};

// Scripts one exchange and a closing cancel. `atPick` is told of each pick as it is made
// (1, 2, 3): the exchange happens between the second and the third.
void ScriptExchange(StandInHost& host, const SwapCase& c, std::function<void(int pick)> atPick) {
    // Two picks make one exchange. The cancel at the first prompt then ends the driver's loop, so
    // each run swaps exactly once.
    host.ExpectPadPick(c.firstPrompt, c.first)
        .ExpectPadPick(c.secondPrompt, c.second)
        .ExpectCancel(c.firstPrompt);
    // The recorder sees every interaction but counts only picks, so `atPick` hears 1, 2 and 3.
    // `picks` is a mutable copy inside this recorder, so each scripted host counts from zero.
    host.person.SetRecorder([picks = 0, atPick](const platform::Interaction& i) mutable {
        if (i.kind == platform::Interaction::Kind::Pick) atPick(++picks);
    });
}

// Each call of the exchange's operations between the second pick and the third.
std::vector<std::pair<std::string, int>> ExchangeCalls(const SwapCase& c) {
    StandInHost host(c.fixture);
    // counts[0] is the snapshot of every host call taken at the second pick, and counts[1] the
    // snapshot taken at the third. Their difference is what the exchange itself made.
    std::map<std::string, int, std::less<>> counts[2];
    // Pick 2 maps to index 0 and pick 3 to index 1. The first pick is ignored.
    ScriptExchange(host, c, [&](int pick) {
        if (pick >= 2) counts[pick - 2] = host.App().Faults().AllCalls();
    });
    const auto input = CopperNets(host.Board());
    EXPECT_TRUE(RunManualSwap(host.BoardPath(), *c.command));
    // If the clean run left the nets as they were, a faulty run that restored them could not be
    // told apart from one that did nothing.
    EXPECT_NE(CopperNets(host.Board()), input) << "the clean run swaps";
    // An operation absent from a snapshot counts as 0 calls.
    auto count = [](const auto& calls, const std::string& operation) {
        const auto it = calls.find(operation);
        return it == calls.end() ? 0 : it->second;
    };
    std::vector<std::pair<std::string, int>> calls;
    for (const std::string& operation : ExchangeOperations) {
        // Example: if SetNet stood at 5 at the second pick and 9 at the third, made is 4, giving
        // (SetNet,1) to (SetNet,4), one entry per call to make fail.
        const int made = count(counts[1], operation) - count(counts[0], operation);
        for (int n = 1; n <= made; ++n) calls.emplace_back(operation, n);
    }
    return calls;
}

class SwapFault : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapFault, PutsBothSidesBackAndAnnouncesNothing) {
    const SwapCase& c = GetParam();
    const auto calls = ExchangeCalls(c);
    // With fewer calls the loop below would test too little of the exchange to mean anything.
    ASSERT_GE(calls.size(), 8u);
    for (const auto& [operation, n] : calls) {
        SCOPED_TRACE(operation + ":" + std::to_string(n));
        // A fresh host for each fault, so every run starts from the fixture's nets and its own
        // call counts.
        StandInHost host(c.fixture);
        const auto input = CopperNets(host.Board());
        // The structured bindings are copied into named captures, because lambdas before C++20
        // cannot capture them directly.
        ScriptExchange(host, c, [&host, operation = operation, n = n](int pick) {
            // The fault is armed at the second pick, so the prompts and the first pick run
            // normally and only the exchange meets it.
            if (pick == 2) host.App().Faults().FailOn(operation, n);
        });
        EXPECT_THROW(RunManualSwap(host.BoardPath(), *c.command), host::HostError);
        EXPECT_EQ(CopperNets(host.Board()), input);
        // The streamed text is evaluated only when the check fails, that is when the list is not
        // empty, so front() has an entry.
        EXPECT_TRUE(host.Messages().empty()) << host.MessageTexts().front();
    }
}

// In each swapper the second prompt names what the first pick chose, so these texts are tied to
// `first`.
INSTANTIATE_TEST_SUITE_P(
    Swappers, SwapFault,
    ::testing::Values(SwapCase{"Pins", &PinSwapCommand, "interactive-pins.json",
                               "Choose Sub-Net to move", "Choose Target Net for Sub-Net U1-1",
                               "U1-1", "U1-2"},
                      SwapCase{"Gates", &PartSwapCommand, "interactive-parts.json",
                               "Choose First Sub-Part to Swap",
                               "Choose a different Sub-Part from U1", "U1-2", "U1-8"},
                      SwapCase{"Pairs", &PairSwapCommand, "interactive-pairs.json",
                               "Choose First Differential Pair to Swap",
                               "Choose a different Differential Pair from CLK[U1]", "U1-1",
                               "U1-4"}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
