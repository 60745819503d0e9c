// The "Tessaro" server module and its factory.
#include "plugin/frame/Main_Tessaro.h"

#include <memory>

#include "plugin/frame/Commands_Tessaro.h"
#include "plugin/frame/base/HostEntry.h"

namespace tessaro {

// The base constructor has already made the launcher, so the plug-in's commands can be registered
// on it here.
TTessaroServerModule::TTessaroServerModule(host::IClient* client)
    : TServerModule(client, "Tessaro") {
    RegisterTessaroCommands(Launcher());
}

host::Status CreateServerModule(host::IClient* client, host::IServerModule** module) {
    return GuardedEntry([&] {
        host::IServerModule*& result = OutArgument(module);
        result = nullptr;
        // If the constructor throws, the unique_ptr frees the half-made module; once released,
        // AddRef counts the one reference handed to the caller.
        auto made = std::make_unique<TTessaroServerModule>(client);
        host::IServerModule* handed = made.release();
        handed->AddRef();
        result = handed;
        return host::S_OK;
    });
}

}  // namespace tessaro
