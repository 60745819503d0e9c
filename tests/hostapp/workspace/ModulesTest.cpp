// The host's libraries as the plug-in finds them: the workspace through
// "WorkspaceManager.DLL", the busy cursor through the host program's exports, no device
// manager, and the plug-in library itself.
#include <gtest/gtest.h>

#include <memory>

#include "host/Client.h"
#include "host/Device.h"
#include "host/Plugin.h"
#include "host/Workspace.h"
#include "hostapp/HostApplication.h"
#include "platform/Platform.h"
#include "support/DesignBuilder.h"

namespace tessaro::test {
namespace {

using hostapp::HostApplication;

// Resolves the workspace the way a plug-in would: it loads the library by name and calls its
// GetWorkspace export. It returns nullptr when either the library or the export is missing, so a
// test can compare the result directly with an application's own workspace.
host::IWorkspace* WorkspaceThroughModule() {
    auto module = platform::LoadLibrary("workspacemanager.dll");
    if (!module) return nullptr;
    auto get =
        reinterpret_cast<host::GetWorkspaceFunc>(platform::GetProcAddress(module, "GetWorkspace"));
    return get ? get() : nullptr;
}

TEST(HostModules, WorkspaceIsReachableByModuleName) {
    // Before any HostApplication exists, loading the library gives 0, so the module is only
    // reachable while an application is alive.
    EXPECT_EQ(platform::LoadLibrary("WorkspaceManager.DLL"), 0u);
    {
        HostApplication app(WorkspaceDemo(), kDemoFolder);
        // The helper reaches the workspace through the exported function alone, yet it must land
        // on the very object the application hands out.
        EXPECT_EQ(WorkspaceThroughModule(), app.Workspace());
        {
            // The newest open application is the one the exports serve.
            HostApplication second(WorkspaceDemo(), kDemoFolder);
            EXPECT_EQ(WorkspaceThroughModule(), second.Workspace());
        }
        // Once the second application is destroyed, the export answers for the one still open
        // again, so open applications behave like a stack rather than a single slot.
        EXPECT_EQ(WorkspaceThroughModule(), app.Workspace());
    }
    // After the last application is gone, neither the workspace library nor the host program's
    // module can be found any more.
    EXPECT_EQ(platform::LoadLibrary("workspacemanager.dll"), 0u);
    EXPECT_EQ(platform::GetModuleHandle(platform::HostProgramModule), 0u);
}

TEST(HostModules, BusyCursorNestsThroughTheHostProgramsExports) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    // The cursor functions are taken from the host program module's exports, the same route a
    // plug-in takes, so the exported wrappers are what is tested and not the application's
    // members.
    auto program = platform::GetModuleHandle(platform::HostProgramModule);
    // Without the handle the lookups below mean nothing, so the test stops here instead of going
    // on.
    ASSERT_NE(program, 0u);
    auto begin = reinterpret_cast<host::BeginCursorFunc>(
        platform::GetProcAddress(program, "ClientAPI_BeginCursor"));
    auto end = reinterpret_cast<host::EndCursorFunc>(
        platform::GetProcAddress(program, "ClientAPI_EndCursor"));
    ASSERT_NE(begin, nullptr);
    ASSERT_NE(end, nullptr);
    begin(host::eCursorBusy);
    begin(host::eCursorBusy);
    // Two begins with no end in between give depth 2: the depth counts nesting, not merely whether
    // the cursor is busy.
    EXPECT_EQ(app.CursorDepth(), 2);
    end();
    end();
    EXPECT_EQ(app.CursorDepth(), 0);
    end();  // one end too many is harmless
    // The surplus end leaves the depth at 0 rather than taking it below zero.
    EXPECT_EQ(app.CursorDepth(), 0);
}

// A host with device data offers its device manager; one without has no such library.
TEST(HostModules, DeviceManagerOnlyWithDeviceData) {
    {
        HostApplication app(WorkspaceDemo(), kDemoFolder);
        // This application is destroyed before the second one is built, so the scope shows the
        // library is absent when the design lists no devices.
        EXPECT_EQ(platform::LoadLibrary("VantorManager.dll"), 0u);
    }
    design::DesignData design = WorkspaceDemo();
    // One device entry is enough for the host to offer the device manager library.
    design.devices = {{"XC7A35T", "XILINX", {}}};
    HostApplication app(design, kDemoFolder);
    auto get = reinterpret_cast<host::GetDeviceManagerFunc>(
        platform::GetProcAddress(platform::LoadLibrary("VantorManager.dll"), "GetDeviceManager"));
    ASSERT_NE(get, nullptr);
    ASSERT_NE(get(), nullptr);
    // The device is stored in upper case and looked up in lower case, so device names match
    // without regard to case.
    host::IDevice* device = get()->GetDeviceByName(u"xc7a35t");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Vendor(), u"XILINX");
    // A name the design does not list gives nullptr rather than an error.
    EXPECT_EQ(get()->GetDeviceByName(u"XC7A100T"), nullptr);
}

// TESSARO_BIN_DIR is a macro naming the folder of the built libraries; the plug-in tests load them
// from there by full path.
std::string BinaryDir() {
    return TESSARO_BIN_DIR;
}

TEST(PluginLibrary, ServerFactoryHandsBackAModuleForOurClient) {
    const std::string path = BinaryDir() + "/libtessaro.so";
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    auto plugin = app.LoadPlugin(path);
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(plugin->Module(), nullptr);
    host::IClient* client = nullptr;
    // GetClient hands the client back through an out parameter. It must be the application's own
    // client, and the test gives the reference back with Release.
    ASSERT_EQ(plugin->Module()->GetClient(&client), host::S_OK);
    EXPECT_EQ(client, app.Client());
    if (client) client->Release();
    EXPECT_NE(plugin->Launcher(), nullptr);
}

TEST(PluginLibrary, FailuresNameTheLibrary) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    const std::string missing = BinaryDir() + "/libnothing-here.so";
    // A missing file must throw runtime_error whose message contains the full path, so the user
    // can tell which library failed.
    try {
        app.LoadPlugin(missing);
        ADD_FAILURE() << "loaded a missing library";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    // A real library that is no plug-in: the platform stand-in.
    const std::string notPlugin = BinaryDir() + "/libtessaro_platform.so";
    try {
        app.LoadPlugin(notPlugin);
        ADD_FAILURE() << "accepted a library without ServerFactory";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(notPlugin), std::string::npos) << e.what();
        // A library that loads but lacks the ServerFactory export must also name that export in
        // its message.
        EXPECT_NE(std::string(e.what()).find("ServerFactory"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tessaro::test
