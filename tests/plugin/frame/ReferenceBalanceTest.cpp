// Every command and every router hook query, run through the plug-in library's exports as the
// host runs them, gives back each reference it took on the host's objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/Plugin.h"
#include "host/RefCounted.h"
#include "hostapp/HostApplication.h"
#include "hostapp/board/Board.h"
#include "platform/Person.h"
#include "platform/Platform.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

// The router hook the loaded library makes, as the host's router asks for it.
host::Ref<host::IRouterSwapHook> MakeHook(hostapp::LoadedPlugin& library) {
    host::IRouterSwapHook* raw = nullptr;
    EXPECT_EQ(library.RouteHookFactory()(&raw), host::S_OK);
    return host::Ref<host::IRouterSwapHook>::Adopt(raw);
}

// What a piece of work left held on the host's objects, counted from when it was made.
class ReferenceWatch {
  public:
    host::HostReferenceTally Left() const { return host::HostReferences() - start_; }

  private:
    host::HostReferenceTally start_ = host::HostReferences();
};

const host::HostReferenceTally Balanced{0, 0};

struct CommandCase {
    const char* name;
    const char* fixture;
    const char* command;
    // The person's answers, scripted before the command runs.
    std::function<void(StandInHost&)> script;
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

class CommandReferences : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandReferences, AreAllGivenBack) {
    const CommandCase& c = GetParam();
    StandInHost host(c.fixture, AtTheScreen::ScriptAndNotices);
    hostapp::LoadedPlugin& library = host.Library();
    host::IServerDocumentView* view = host.App().OpenView();
    ASSERT_NE(view, nullptr);
    c.script(host);
    const ReferenceWatch watch;

    EXPECT_EQ(library.Launcher()->LaunchCommand(c.command, "", 0, view), host::S_OK);

    EXPECT_EQ(host.person.Remaining(), 0u) << "the command did not run as scripted";
    EXPECT_EQ(watch.Left(), Balanced);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandReferences,
    ::testing::Values(
        CommandCase{"AutoRun", "interactive-pins.json", "RunAutoTessaro",
                    [](StandInHost& host) {
                        host.person.ExpectDialog("Confirm Iterative Optimizer?",
                                                 platform::Button::Yes);
                    }},
        CommandCase{"PinSwap", "interactive-pins.json", "RunManualTessaro",
                    [](StandInHost& host) {
                        host.ExpectPadPick("Choose Sub-Net to move", "U1-1");
                        host.ExpectPadPick("Choose Target Net for Sub-Net U1-1", "U1-2");
                        host.person.ExpectPick("Choose Sub-Net to move", std::nullopt);
                    }},
        CommandCase{"PartSwap", "interactive-parts.json", "RunManualPartSwapper",
                    [](StandInHost& host) {
                        host.ExpectPadPick("Choose First Sub-Part to Swap", "U1-2");
                        host.ExpectPadPick("Choose a different Sub-Part from U1", "U1-8");
                        host.person.ExpectPick("Choose First Sub-Part to Swap", std::nullopt);
                    }},
        CommandCase{
            "PairSwap", "interactive-pairs.json", "RunManualDifferentialPairSwapper",
            [](StandInHost& host) {
                host.ExpectPadPick("Choose First Differential Pair to Swap", "U1-1");
                host.ExpectPadPick("Choose a different Differential Pair from CLK[U1]", "U1-4");
                host.person.ExpectPick("Choose First Differential Pair to Swap", std::nullopt);
            }}),
    ByPrinted());

// The router's questions about one pad, on a board opened in one of the two modes.
struct HookCase {
    const char* name;
    const char* fixture;
    bool pairMode;
    const char* pad;
    const char* partner;  // a pad it may swap with
    int candidates;       // pin mode enumerates the pad's group, pair mode nothing
    bool subParts;        // pair mode lists the pads of each pair of the group
    friend void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }
};

class RouterHookReferences : public ::testing::TestWithParam<HookCase> {};

// The router takes every answer it is given and gives each back when done with it.
TEST_P(RouterHookReferences, AreAllGivenBackByEveryQuery) {
    const HookCase& c = GetParam();
    StandInHost host(c.fixture, AtTheScreen::ScriptAndNotices);
    hostapp::LoadedPlugin& library = host.Library();
    const ReferenceWatch watch;
    {
        host::Ref<host::IRouterSwapHook> hook = MakeHook(library);
        ASSERT_TRUE(hook);
        std::uint8_t answer = 0;
        const std::u16string path = platform::Widen(host.App().BoardPath());
        ASSERT_EQ(hook->OpenBoard(path.c_str(), c.pairMode, &answer), host::S_OK);
        ASSERT_EQ(answer, 1);

        EXPECT_EQ(hook->IsSwappablePrimitive(host.Pad(c.pad), &answer), host::S_OK);
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(hook->CanSwapPads(host.Pad(c.pad), host.Pad(c.partner), &answer), host::S_OK);
        EXPECT_EQ(answer, 1);

        int candidates = 0;
        host::IPCB_Pad* raw = nullptr;
        ASSERT_EQ(hook->FirstSwapCandidate(host.Pad(c.pad), &raw), host::S_OK);
        for (auto pad = host::Ref<host::IPCB_Pad>::Adopt(raw); pad;
             pad = host::Ref<host::IPCB_Pad>::Adopt(raw)) {
            ++candidates;
            ASSERT_EQ(hook->NextSwapCandidate(&raw), host::S_OK);
        }
        EXPECT_EQ(candidates, c.candidates);

        host::IInterfaceList* rawList = nullptr;
        ASSERT_EQ(hook->GetSubPartPads(host.Pad(c.pad), &rawList), host::S_OK);
        auto subParts = host::Ref<host::IInterfaceList>::Adopt(rawList);
        ASSERT_EQ(static_cast<bool>(subParts), c.subParts);
        if (subParts) {
            host::IUnknown* rawItem = nullptr;
            ASSERT_EQ(subParts->Item(0, &rawItem), host::S_OK);
            auto subPart = host::Ref<host::IUnknown>::Adopt(rawItem);
            void* inner = nullptr;
            ASSERT_EQ(subPart->QueryInterface(host::IID_IInterfaceList, &inner), host::S_OK);
            auto pads =
                host::Ref<host::IInterfaceList>::Adopt(static_cast<host::IInterfaceList*>(inner));
            ASSERT_EQ(pads->Item(0, &rawItem), host::S_OK);
            const auto pad = host::Ref<host::IUnknown>::Adopt(rawItem);
            EXPECT_TRUE(pad);
        }
    }
    EXPECT_EQ(watch.Left(), Balanced);
}

INSTANTIATE_TEST_SUITE_P(Modes, RouterHookReferences,
                         ::testing::Values(HookCase{"PinMode", "interactive-pins.json", false,
                                                    "U1-3", "U1-1", 4, false},
                                           HookCase{"PairMode", "interactive-pairs.json", true,
                                                    "U1-1", "U1-3", 0, true}),
                         ByPrinted());

}  // namespace
}  // namespace tessaro::test
