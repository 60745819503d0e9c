// The server module as the host sees it: made by the factory, identity and lifetime, its
// operations, the process control, idle processing, and command dispatch and checks.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "host/Plugin.h"
#include "platform/Person.h"
#include "platform/Platform.h"
#include "plugin/frame/Main_Tessaro.h"
#include "plugin/frame/base/HostAccess.h"
#include "support/CommandState.h"
#include "support/ParamNames.h"
#include "support/doubles/FakeClient.h"
#include "ui/Application.h"

namespace tessaro::test {
namespace {

using platform::Button;

// Each test gets a fresh platform with the scripted person installed before the module is created,
// a module made by the factory around a fake client, and that module's command launcher.
class ServerModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::ResetPlatform();
        platform::SetCurrentPerson(&person);
        ASSERT_EQ(CreateServerModule(&client, &module), host::S_OK);
        ASSERT_NE(module, nullptr);
        ASSERT_EQ(module->GetCommandLauncher(&launcher), host::S_OK);
    }
    // The module is released only if the test has not already done so; the registered-objects test
    // releases it and sets it to null. The platform is reset after the release.
    void TearDown() override {
        if (module) module->Release();
        platform::ResetPlatform();
    }

    // Asks the launcher for the enabled, checked, visible, caption and image state of a command in
    // the given view.
    CommandState Check(const char* command, const char* parameters,
                       host::IServerDocumentView* view) {
        return AskCommandState(launcher, command, parameters, view);
    }

    platform::ScriptedPerson person;
    FakeClient client;
    host::IServerModule* module = nullptr;
    host::ICommandLauncher* launcher = nullptr;
};

// The out pointer is filled with a dummy value first, to show that a failing call still sets it to
// null. A null client and a null out pointer both fail with E_UNEXPECTED, and no module is left
// behind as current.
TEST(ServerFactoryTest, WithoutClientFailsAndLeavesNoModule) {
    platform::ResetPlatform();
    host::IServerModule* module = reinterpret_cast<host::IServerModule*>(0x1);
    EXPECT_EQ(CreateServerModule(nullptr, &module), host::E_UNEXPECTED);
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(Module(), nullptr);
    EXPECT_EQ(ModuleInterface(), nullptr);
    FakeClient client;
    EXPECT_EQ(CreateServerModule(&client, nullptr), host::E_UNEXPECTED);
    EXPECT_EQ(Module(), nullptr);
}

// The module holds one reference on its client for as long as it lives. The options page obtained
// through QueryInterface keeps the module alive after every module reference is gone, and only the
// page's release destroys it and clears the current module. Client() keeps pointing at the client
// even after that.
TEST(ServerFactoryTest, TheModuleLivesUntilItsLastReferenceIsReleased) {
    platform::ResetPlatform();
    FakeClient client;
    host::IServerModule* module = nullptr;
    ASSERT_EQ(CreateServerModule(&client, &module), host::S_OK);
    EXPECT_EQ(ModuleInterface(), module);
    EXPECT_NE(Module(), nullptr);
    EXPECT_EQ(Client(), &client);
    EXPECT_EQ(ui::Application::Instance().OwnerWindow(), client.mainWindow);
    EXPECT_EQ(client.References(), 1u) << "the module keeps its client";

    void* page = nullptr;
    ASSERT_EQ(module->QueryInterface(host::IID_IOptionsPage, &page), host::S_OK);
    ASSERT_NE(page, nullptr);
    void* same = nullptr;
    ASSERT_EQ(module->QueryInterface(host::IID_IServerModule, &same), host::S_OK);
    EXPECT_EQ(same, module);
    void* unknown = nullptr;
    ASSERT_EQ(module->QueryInterface(host::IID_IUnknown, &unknown), host::S_OK);
    EXPECT_EQ(unknown, module);
    // The dummy value shows that an unsupported interface still clears the out pointer, along with
    // E_NOINTERFACE.
    void* hook = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(module->QueryInterface(host::IID_IRouterSwapHook, &hook), host::E_NOINTERFACE);
    EXPECT_EQ(hook, nullptr);

    // These three releases balance the two QueryInterface calls and the factory's reference.
    module->Release();  // same
    module->Release();  // unknown
    module->Release();  // the factory's reference
    EXPECT_NE(Module(), nullptr) << "the options page still holds the module";
    static_cast<host::IOptionsPage*>(page)->Release();
    EXPECT_EQ(Module(), nullptr);
    EXPECT_EQ(ModuleInterface(), nullptr);
    EXPECT_EQ(client.References(), 0u);
    EXPECT_EQ(Client(), &client) << "the process-wide client is never cleared";
}

// Releasing the first module does not clear the current module, because the second module has
// replaced it.
TEST(ServerFactoryTest, AnOlderModuleGoingLeavesTheNewerOneInPlace) {
    platform::ResetPlatform();
    FakeClient client;
    host::IServerModule* first = nullptr;
    host::IServerModule* second = nullptr;
    ASSERT_EQ(CreateServerModule(&client, &first), host::S_OK);
    ASSERT_EQ(CreateServerModule(&client, &second), host::S_OK);
    first->Release();
    EXPECT_EQ(ModuleInterface(), second);
    second->Release();
    EXPECT_EQ(ModuleInterface(), nullptr);
}

// Each out value is filled with a dummy value first, to show that every operation writes it.
// GetClient adds a reference (two in all). The document calls succeed but make nothing,
// GetDocument fails for any index because the count is zero, and the options page supplies no view
// or page.
TEST_F(ServerModuleTest, AnswersItsOperationsAndClearsOutValues) {
    std::u16string name = u"stale";
    EXPECT_EQ(module->GetModuleName(&name), host::S_OK);
    EXPECT_EQ(name, u"Tessaro");

    host::IClient* gotClient = nullptr;
    ASSERT_EQ(module->GetClient(&gotClient), host::S_OK);
    EXPECT_EQ(gotClient, &client);
    EXPECT_EQ(client.References(), 2u);
    gotClient->Release();

    std::int32_t count = -1;
    EXPECT_EQ(module->GetDocumentCount(&count), host::S_OK);
    EXPECT_EQ(count, 0);
    auto* stale = reinterpret_cast<host::IServerDocument*>(0x1);
    host::IServerDocument* document = stale;
    EXPECT_EQ(module->CreateDocument(u"PCB", u"C:\\x.pcb", &document), host::S_OK);
    EXPECT_EQ(document, nullptr) << "this server makes no documents";
    document = stale;
    EXPECT_EQ(module->CreateServerDocument(u"PCB", u"C:\\x.pcb", false, &document), host::S_OK);
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(module->GetDocumentCount(&count), host::S_OK);
    EXPECT_EQ(count, 0);
    document = stale;
    EXPECT_EQ(module->GetDocument(0, &document), host::E_UNEXPECTED);
    EXPECT_EQ(document, nullptr);

    host::IUnknown* view = reinterpret_cast<host::IUnknown*>(0x1);
    EXPECT_EQ(module->GetOptionsView(u"PCB", &view), host::S_OK);
    EXPECT_EQ(view, nullptr);
    void* page = nullptr;
    ASSERT_EQ(module->QueryInterface(host::IID_IOptionsPage, &page), host::S_OK);
    auto* options = static_cast<host::IOptionsPage*>(page);
    host::IUnknown* named = reinterpret_cast<host::IUnknown*>(0x1);
    EXPECT_EQ(options->GetOptionsPage(u"Tessaro", &named), host::S_OK);
    EXPECT_EQ(named, nullptr);
    EXPECT_EQ(options->OptionsPageChanged(), host::S_OK);
    EXPECT_EQ(options->OptionsPageApplied(), host::S_OK);
    options->Release();

    std::uintptr_t instance = 0;
    EXPECT_EQ(module->GetModuleHandle(&instance), host::S_OK);
    EXPECT_NE(instance, 0u);
    EXPECT_EQ(module->GetModuleName(nullptr), host::E_UNEXPECTED);
}

// Registering takes one reference and GetRegisteredObject takes another. An index past the end
// fails and gives null. Removing gives the registration's reference back. An object still
// registered when the module is released is released with it.
TEST_F(ServerModuleTest, KeepsRegisteredObjectsCounted) {
    Counted<host::IUnknown> object;
    ASSERT_EQ(module->RegisterObject(&object), host::S_OK);
    std::int32_t count = 0;
    EXPECT_EQ(module->GetRegisteredObjectCount(&count), host::S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(object.References(), 1u);
    host::IUnknown* got = nullptr;
    ASSERT_EQ(module->GetRegisteredObject(0, &got), host::S_OK);
    EXPECT_EQ(got, &object);
    EXPECT_EQ(object.References(), 2u);
    got->Release();
    EXPECT_EQ(module->GetRegisteredObject(1, &got), host::E_UNEXPECTED);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(module->RemoveRegisteredObject(&object), host::S_OK);
    EXPECT_EQ(module->GetRegisteredObjectCount(&count), host::S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(object.References(), 0u);

    ASSERT_EQ(module->RegisterObject(&object), host::S_OK);
    module->Release();
    module = nullptr;
    EXPECT_EQ(object.References(), 0u) << "the module gives its registered objects back";
}

// PreProcess adds one and PostProcess subtracts one: 0, 1, 2, then 1. At INT32_MAX one more
// PreProcess wraps to INT32_MIN, as 32-bit two's-complement addition does.
TEST_F(ServerModuleTest, ProcessControlCountsLikeA32BitInteger) {
    host::IProcessControl* control = nullptr;
    ASSERT_EQ(module->GetProcessControl(&control), host::S_OK);
    ASSERT_NE(control, nullptr);
    std::int32_t depth = -1;
    EXPECT_EQ(control->GetProcessDepth(&depth), host::S_OK);
    EXPECT_EQ(depth, 0);
    control->PreProcess();
    control->PreProcess();
    control->PostProcess();
    control->GetProcessDepth(&depth);
    EXPECT_EQ(depth, 1);
    control->SetProcessDepth(INT32_MAX);
    control->PreProcess();
    control->GetProcessDepth(&depth);
    EXPECT_EQ(depth, INT32_MIN);
}

// Each idle call counts once on the application. With an empty queue nothing is posted. When a
// message for another window is waiting, the module posts WM_USER with zero parameters to the
// application's window behind it. Peeking with true removes each message, so the two reads see the
// queue in order.
TEST_F(ServerModuleTest, IdleWakesTheToolkitOnlyWhenMessagesWait) {
    ui::Application& application = ui::Application::Instance();
    const std::uint64_t idle = application.IdleCount();
    ASSERT_EQ(module->ReceiveNotification_Idle(), host::S_OK);
    EXPECT_EQ(application.IdleCount(), idle + 1);
    platform::Message message;
    EXPECT_FALSE(platform::PeekMessage(message, false));

    // This window only serves as a target for the waiting message; its procedure ignores
    // everything.
    const platform::WindowHandle other =
        platform::CreateWindow([](platform::WindowHandle, std::uint32_t, std::uintptr_t,
                                  std::intptr_t) { return std::intptr_t{0}; });
    platform::PostMessage(other, 0x1234);
    ASSERT_EQ(module->ReceiveNotification_Idle(), host::S_OK);
    EXPECT_EQ(application.IdleCount(), idle + 2);
    ASSERT_TRUE(platform::PeekMessage(message, true));
    EXPECT_EQ(message.message, 0x1234u) << "the waiting message stays in place";
    ASSERT_TRUE(platform::PeekMessage(message, true));
    EXPECT_EQ(message.window, application.Handle());
    EXPECT_EQ(message.message, platform::WM_USER);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_EQ(message.lParam, 0);
}

// Neither an unknown command name nor a null command starts a server, writes a status or shows a
// dialog, and the launch still reports S_OK. The check then reports its defaults: enabled, not
// checked, visible, no caption or image.
TEST_F(ServerModuleTest, AnUnknownCommandRunsNothingAndKeepsTheCheckDefaults) {
    FakeDocument document("C:\\Design\\Board.pcb", "PCB");
    FakeView view(&document);
    EXPECT_EQ(launcher->LaunchCommand("RunEverything", "", 0, &view), host::S_OK);
    EXPECT_EQ(launcher->LaunchCommand(nullptr, nullptr, 0, &view), host::S_OK);
    EXPECT_TRUE(client.startedServers.empty());
    EXPECT_TRUE(client.statuses.empty());
    EXPECT_TRUE(person.History().empty());

    const CommandState r = Check("RunEverything", "", &view);
    EXPECT_EQ(r.status, host::S_OK);
    EXPECT_EQ(r.enabled, host::HostTrue);
    EXPECT_EQ(r.checked, host::HostFalse);
    EXPECT_EQ(r.visible, host::HostTrue);
    EXPECT_EQ(r.caption, "");
    EXPECT_EQ(r.image, "");
}

struct DocumentMessageCase {
    const char* command;
    const char* message;
    friend void PrintTo(const DocumentMessageCase& c, std::ostream* os) { *os << c.command; }
};

// Runs with the module fixture once for each command and message pair.
class BoardCommandTest : public ServerModuleTest,
                         public ::testing::WithParamInterface<DocumentMessageCase> {};

// From a schematic view the command starts the server named by the document's kind (SCH), shows an
// error dialog and stops. Even with ContextSensitive=True, the check still offers the command as
// enabled and visible.
TEST_P(BoardCommandTest, RefusesAContextWithoutBoardAndIsOffered) {
    FakeDocument sheet("C:\\Design\\Sheet1.sch", "SCH");
    FakeView view(&sheet);
    person.ExpectDialog("Error", Button::OK, GetParam().message);
    EXPECT_EQ(launcher->LaunchCommand(GetParam().command, "", 0, &view), host::S_OK);
    EXPECT_EQ(person.Remaining(), 0u);
    EXPECT_EQ(person.History().at(0).dialog.kind, platform::DialogKind::Error);
    EXPECT_EQ(client.startedServers, (std::vector<std::string>{"SCH"}));
    // No current view: the launcher clears the three status panes.
    EXPECT_EQ(client.statuses, (std::vector<StatusCall>{{1, ""}, {2, ""}, {3, ""}}));

    const CommandState r = Check(GetParam().command, "ContextSensitive=True", &view);
    EXPECT_EQ(r.status, host::S_OK);
    EXPECT_EQ(r.enabled, host::HostTrue);
    EXPECT_EQ(r.checked, host::HostFalse);
    EXPECT_EQ(r.visible, host::HostTrue);
}

// The mixed-case spellings show that command names are matched ignoring case.
INSTANTIATE_TEST_SUITE_P(
    Commands, BoardCommandTest,
    ::testing::Values(
        DocumentMessageCase{"RunAutoTessaro", "Pin Swapping must be run from a PCB Document"},
        DocumentMessageCase{"runautotessaro", "Pin Swapping must be run from a PCB Document"},
        DocumentMessageCase{"RUNMANUALTESSARO", "Pin Swapping must be run from a PCB Document"},
        DocumentMessageCase{"RunManualPartSwapper",
                            "Part Swapping must be run from a PCB Document"},
        DocumentMessageCase{"runmanualDifferentialPairSwapper",
                            "Differential-Pair Swapping must be run from a PCB Document"}),
    ByPrinted());

// With a current view set on the client, the view refreshes its own status once and no pane is
// cleared. Notices are allowed unscripted because the schematic view makes the command show its
// refusal.
TEST_F(ServerModuleTest, AfterACommandTheCurrentViewRefreshesItsStatus) {
    FakeDocument sheet("C:\\Design\\Sheet1.sch", "SCH");
    FakeView view(&sheet);
    client.currentView = &view;
    person.AllowUnscriptedNotices();
    EXPECT_EQ(launcher->LaunchCommand("RunManualTessaro", "", 0, &view), host::S_OK);
    EXPECT_EQ(view.statusRefreshes, 1);
    EXPECT_TRUE(client.statuses.empty());
}

// When the client fails to start a server, the launch returns E_UNEXPECTED before any dialog or
// status call is made.
TEST_F(ServerModuleTest, AFailingHostCallEndsTheCommandWithAFailureStatus) {
    FakeDocument document("C:\\Design\\Board.pcb", "PCB");
    FakeView view(&document);
    client.failStartServer = true;
    EXPECT_EQ(launcher->LaunchCommand("RunAutoTessaro", "", 0, &view), host::E_UNEXPECTED);
    EXPECT_TRUE(person.History().empty());
    EXPECT_TRUE(client.statuses.empty());
}

// The refusal is shown to the person as an error dialog, but the command still returns S_OK.
TEST_F(ServerModuleTest, ConfigureOutsideAProjectSaysWhyAndSucceeds) {
    FakeDocument document("C:\\Design\\Board.pcb", "PCB");
    FakeView view(&document);
    person.ExpectDialog("Error", platform::Button::OK,
                        "Pin/Net Optimization requires that the board is part of a PCB Project");
    EXPECT_EQ(launcher->LaunchCommand("ConfigureTessaro", "UniqueId=ABC", 0, &view), host::S_OK);
    EXPECT_EQ(person.Remaining(), 0u);
}

// The registry key switches the module to test mode. The exit handler throws so that the test
// regains control when the process would end, and the refusal appears on standard output instead
// of as a dialog.
TEST_F(ServerModuleTest, InTestModeTheRefusalIsPrintedAndTheProcessEnds) {
    platform::RegistryCreateKey(platform::RegistryRoot::LocalMachine,
                                "\\Software\\Zentrel\\TestMode");
    std::ostringstream output;
    platform::SetStandardOutput(&output);
    platform::SetExitHandler([](int code) { throw platform::ProcessExit{code}; });
    FakeDocument sheet("C:\\Design\\Sheet1.sch", "SCH");
    FakeView view(&sheet);
    try {
        launcher->LaunchCommand("RunManualPartSwapper", "", 0, &view);
        FAIL() << "the process did not end";
    } catch (const platform::ProcessExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    EXPECT_EQ(output.str(),
              "ShowDialogWithCaption withError Part Swapping must be run from a PCB Document\n");
}

// Describes one check: the document kind, the command parameters, whether the schematic server has
// a current sheet, how many components that sheet has, and whether the configuration is expected
// to be visible.
struct ConfigureCheckCase {
    const char* name;
    const char* kind;
    const char* parameters;
    bool currentSheet;
    int components;
    bool visible;
    friend void PrintTo(const ConfigureCheckCase& c, std::ostream* os) { *os << c.name; }
};

class ConfigureCheckTest : public ServerModuleTest,
                           public ::testing::WithParamInterface<ConfigureCheckCase> {};

// Every count request made on the sheet must ask for exactly one object kind, the set with only
// bit 24.
TEST_P(ConfigureCheckTest, OffersTheConfigurationByContext) {
    const ConfigureCheckCase& c = GetParam();
    FakeDocument document("C:\\Design\\Doc", c.kind);
    FakeView view(&document);
    FakeSchDocument sheet;
    sheet.components = c.components;
    FakeSchServer schServer;
    schServer.current = c.currentSheet ? &sheet : nullptr;
    client.schServer = &schServer;

    const CommandState r = Check("configuretessaro", c.parameters, &view);
    EXPECT_EQ(r.status, host::S_OK);
    EXPECT_EQ(r.enabled, host::HostTrue);
    EXPECT_EQ(r.checked, host::HostFalse);
    EXPECT_EQ(r.visible, c.visible ? host::HostTrue : host::HostFalse);
    EXPECT_EQ(r.caption, "");
    for (host::SchObjectSet kinds : sheet.askedKinds) {
        EXPECT_EQ(kinds, host::SchObjectSet{1} << 24) << "only components count";
    }
}

// The command is hidden only when the kind is SCH in any case, ContextSensitive is true in any
// case (with the name padded or not), and the sheet is missing or has no components. For example,
// SchNoCurrentSheet is hidden even though its count is 3, because there is no sheet to ask. PCB
// and SCHLIB documents are always shown.
INSTANTIATE_TEST_SUITE_P(
    Contexts, ConfigureCheckTest,
    ::testing::Values(
        ConfigureCheckCase{"FromPcb", "PCB", "ContextSensitive=True", true, 0, true},
        ConfigureCheckCase{"SchWithoutParameter", "SCH", "", true, 0, true},
        ConfigureCheckCase{"SchNotSensitive", "SCH", "ContextSensitive=False", true, 0, true},
        ConfigureCheckCase{"SchNoComponent", "SCH", "ContextSensitive=TRUE", true, 0, false},
        ConfigureCheckCase{"SchOneComponent", "SCH", "ContextSensitive=TRUE", true, 1, true},
        ConfigureCheckCase{"SchNoCurrentSheet", "SCH", "ContextSensitive=True", false, 3, false},
        ConfigureCheckCase{"LowerCaseAndSpaces", "sch", "UniqueId=X|contextsensitive = true", true,
                           0, false},
        ConfigureCheckCase{"LowerCaseWithComponents", "sch", "contextsensitive = true", true, 2,
                           true},
        ConfigureCheckCase{"SchLib", "SCHLIB", "ContextSensitive=True", true, 0, true}),
    ByPrinted());

// Reading the document kind fails, so the status is E_UNEXPECTED, but the enabled, checked and
// visible flags keep the defaults they were set to before the failure.
TEST_F(ServerModuleTest, AFailingCheckKeepsTheFlagsSetSoFar) {
    FakeDocument document("C:\\Design\\Sheet1.sch", "SCH");
    document.failKind = true;
    FakeView view(&document);
    const CommandState r = Check("ConfigureTessaro", "ContextSensitive=True", &view);
    EXPECT_EQ(r.status, host::E_UNEXPECTED);
    EXPECT_EQ(r.enabled, host::HostTrue);
    EXPECT_EQ(r.checked, host::HostFalse);
    EXPECT_EQ(r.visible, host::HostTrue);
}

}  // namespace
}  // namespace tessaro::test
