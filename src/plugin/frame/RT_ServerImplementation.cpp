// The generic server module, command launcher and process control. Every operation the host
// calls clears its out-values first and turns any error into a failure status (HostEntry.h).
#include "plugin/frame/RT_ServerImplementation.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/HostEntry.h"
#include "plugin/frame/base/Messages.h"
#include "ui/Application.h"

// The linker marks the start of this library's image: its address is the module's instance
// handle, as the image base is on the host's original platform.
extern "C" const char __ehdr_start[] __attribute__((weak, visibility("hidden")));

namespace tessaro {

namespace {

// Set by the newest module's constructor and cleared only through ForgetModule with that same
// module; ModuleInterface and Module just read them.
host::IServerModule* g_moduleInterface = nullptr;
TServerModule* g_module = nullptr;

// A module that goes (or never finished being made) takes the process-wide references with
// it, unless a newer module has replaced them in the meantime.
void ForgetModule(TServerModule* module) {
    // Example: module A is made, then module B, then A is destroyed; g_module is B, not A, so B's
    // references stay.
    if (g_module != module) return;
    g_module = nullptr;
    g_moduleInterface = nullptr;
}

// Null text from the host becomes an empty string, so DocumentFactory always gets a valid string.
std::u16string TextOrEmpty(const char16_t* text) {
    return text ? std::u16string(text) : u"";
}

}  // namespace

host::IServerModule* ModuleInterface() {
    return g_moduleInterface;
}
TServerModule* Module() {
    return g_module;
}

// ---- TCommandHandler ------------------------------------------------------------------------

void TCommandHandler::Run(host::IServerDocumentView* context, const char* parameters) const {
    // A handler registered with a null run callback does nothing when launched.
    if (run_) run_(context, parameters);
}

void TCommandHandler::Check(host::IServerDocumentView* context, const char* parameters,
                            std::int32_t& enabled, std::int32_t& checked, std::int32_t& visible,
                            char* caption, char* imageFile) const {
    // With a null check callback, the defaults that GetCommandState wrote before this call stay as
    // the answer.
    if (check_) check_(context, parameters, enabled, checked, visible, caption, imageFile);
}

// ---- TCommandLauncher -----------------------------------------------------------------------

void TCommandLauncher::RegisterCommand(const std::string& name, TRunCallback run,
                                       TCheckCallback check) {
    // Binary search in the case-insensitive order of commands_: at is the first entry not less
    // than name, where the name either is or would be inserted.
    auto at = std::lower_bound(commands_.begin(), commands_.end(), name,
                               [](const Entry& entry, const std::string& key) {
                                   return platform::CompareText(entry.name, key) < 0;
                               });
    // The first registration wins: registering "Route" after "route" keeps the earlier handler.
    if (at != commands_.end() && platform::SameText(at->name, name)) return;
    // Inserting at the lower bound keeps commands_ sorted, which the binary search in FindCommand
    // relies on.
    commands_.insert(at, Entry{name, std::make_unique<TCommandHandler>(run, check)});
}

const TCommandHandler* TCommandLauncher::FindCommand(std::string_view name) const {
    // Uses the same comparator as RegisterCommand; the search is only correct for that order.
    auto at = std::lower_bound(commands_.begin(), commands_.end(), name,
                               [](const Entry& entry, std::string_view key) {
                                   return platform::CompareText(entry.name, key) < 0;
                               });
    // Found only when the lower bound compares equal; past-the-end or a greater name means the
    // command is unknown.
    if (at == commands_.end() || platform::CompareText(at->name, name) != 0) return nullptr;
    return at->handler.get();
}

// An unknown command still succeeds, with nothing run and the status bar untouched.
host::Status TCommandLauncher::LaunchCommand(const char* command, const char* parameters,
                                             int /*unused*/, host::IServerDocumentView* context) {
    return GuardedEntry([&] {
        // A null command name is searched as empty text, so it finds a handler only if an empty
        // name was registered.
        const TCommandHandler* handler = FindCommand(command ? command : "");
        if (handler == nullptr) return host::S_OK;
        // Null parameters become an empty string, so callbacks never receive null.
        handler->Run(context, parameters ? parameters : "");
        // The command may have changed what the status bar shows about the document.
        host::IClient* client = Client();
        // Without a client there is no status bar to refresh; the command still counts as
        // launched.
        if (client == nullptr) return host::S_OK;
        if (host::IServerDocumentView* view = client->GetCurrentView()) {
            view->UpdateStatusBar();
        } else {
            // With no current view, all three panes are blanked so no text about a closed or
            // changed document stays.
            for (int pane : {host::eStatusPane1, host::eStatusPane2, host::eStatusPane3}) {
                ShowStatusText(pane, "");
            }
        }
        return host::S_OK;
    });
}

// Writes the defaults first (enabled, not checked, visible, both texts empty) and lets the handler
// change them; an unknown command gets the defaults and success.
host::Status TCommandLauncher::GetCommandState(const char* command, const char* parameters,
                                               host::IServerDocumentView* context,
                                               std::int32_t* enabled, std::int32_t* checked,
                                               std::int32_t* visible, char* caption,
                                               char* imageFile) {
    return GuardedEntry([&] {
        // Each out-pointer goes through OutArgument before any of them is written.
        std::int32_t& a = OutArgument(enabled);
        std::int32_t& b = OutArgument(checked);
        std::int32_t& c = OutArgument(visible);
        OutArgument(caption);
        OutArgument(imageFile);
        a = host::HostTrue;
        b = host::HostFalse;
        c = host::HostTrue;
        // Only the first character is written; the check callback may fill the buffers up to
        // host::CheckTextSize characters.
        caption[0] = '\0';
        imageFile[0] = '\0';
        const TCommandHandler* handler = FindCommand(command ? command : "");
        if (handler != nullptr) {
            handler->Check(context, parameters ? parameters : "", a, b, c, caption, imageFile);
        }
        return host::S_OK;
    });
}

// ---- TProcessControl ------------------------------------------------------------------------

host::Status TProcessControl::GetProcessDepth(std::int32_t* out) {
    return GuardedEntry([&] {
        OutArgument(out) = depth_;
        return host::S_OK;
    });
}

// The counter wraps like the host's 32-bit integers instead of overflowing.
host::Status TProcessControl::PostProcess() {
    // Example: a depth of 0 becomes 0xFFFFFFFF as unsigned, which converts back to -1; INT32_MIN
    // minus one gives INT32_MAX.
    depth_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(depth_) - 1u);
    return host::S_OK;
}

host::Status TProcessControl::PreProcess() {
    // INT32_MAX plus one becomes INT32_MIN in the same way.
    depth_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(depth_) + 1u);
    return host::S_OK;
}

host::Status TProcessControl::SetProcessDepth(std::int32_t value) {
    // Sets the depth with no check; PreProcess and PostProcess then count from this value.
    depth_ = value;
    return host::S_OK;
}

// ---- TServerModule --------------------------------------------------------------------------

TServerModule::TServerModule(host::IClient* client, std::string serverName) {
    // The process-wide references are set before the try, so the catch can hand this module to
    // ForgetModule if any later step fails.
    SetClient(client);
    g_moduleInterface = static_cast<host::IServerModule*>(this);
    g_module = this;
    try {
        client_ = client;
        serverName_ = std::move(serverName);
        // Made here, before any derived constructor body runs, so Launcher() can be dereferenced
        // there to register commands.
        launcher_ = std::make_unique<TCommandLauncher>(serverName_);
        processControl_ = std::make_unique<TProcessControl>();
        // The null check comes after the members are set up; the throw goes through the catch
        // below.
        if (client == nullptr) throw host::HostError(host::E_POINTER, "no client");
        // Forms of the plug-in stay above the host's main window.
        ui::Application::Instance().SetOwnerWindow(client->GetMainWindowHandle());
    } catch (...) {
        // Clears the globals only if they still name this module, then rethrows so whoever made
        // the module sees the failure.
        ForgetModule(this);
        throw;
    }
}

// Owned objects are cleared explicitly in this order rather than by member order; only after that
// are the process-wide references dropped, if they still name this module.
TServerModule::~TServerModule() {
    registeredObjects_.clear();
    launcher_.reset();
    documents_.clear();
    processControl_.reset();
    ForgetModule(this);
}

host::Status TServerModule::QueryInterface(const host::Guid& iid, void** out) {
    // IUnknown and IServerModule give the same server-module pointer, so both identities agree;
    // any other id but IOptionsPage gives E_NOINTERFACE with *out null.
    return GuardedEntry([&] {
        void*& result = OutArgument(out);
        result = nullptr;
        if (iid == host::IID_IUnknown || iid == host::IID_IServerModule) {
            result = static_cast<host::IServerModule*>(this);
        } else if (iid == host::IID_IOptionsPage) {
            result = static_cast<host::IOptionsPage*>(this);
        } else {
            return host::E_NOINTERFACE;
        }
        // Each successful query adds one reference for the caller, who releases it.
        AddRef();
        return host::S_OK;
    });
}

host::Status TServerModule::ReceiveNotification_Idle() {
    return GuardedEntry([&] {
        ui::Application& application = ui::Application::Instance();
        platform::Message waiting;
        // Passing false only asks whether a message waits; if one does, a WM_USER is posted to the
        // application's handle before the toolkit does its idle work.
        if (platform::PeekMessage(waiting, false)) {
            platform::PostMessage(application.Handle(), platform::WM_USER);
        }
        application.HandleIdle();
        return host::S_OK;
    });
}

host::Status TServerModule::ReceiveNotification(void*, void*) {
    // Notifications are accepted and ignored.
    return host::S_OK;
}

host::Status TServerModule::CreateDocument(const char16_t* kind, const char16_t* fileName,
                                           host::IServerDocument** out) {
    // Host requests take the same path as CreateServerDocument, always with flag true.
    return CreateServerDocument(kind, fileName, true, out);
}

host::Status TServerModule::DestroyDocument(host::IServerDocument* document) {
    // Erasing the entry drops the module's reference to the document; an unknown document is
    // ignored and the call still succeeds.
    return GuardedEntry([&] {
        auto at = std::find_if(documents_.begin(), documents_.end(),
                               [&](const auto& entry) { return entry.get() == document; });
        if (at != documents_.end()) documents_.erase(at);
        return host::S_OK;
    });
}

host::Status TServerModule::GetClient(host::IClient** out) {
    // Adds one reference for the caller; with no client, *out stays null and the call still
    // succeeds.
    return GuardedEntry([&] {
        host::IClient*& result = OutArgument(out);
        result = nullptr;
        if (client_) {
            client_->AddRef();
            result = client_.get();
        }
        return host::S_OK;
    });
}

host::Status TServerModule::GetCommandLauncher(host::ICommandLauncher** out) {
    // Handed out without AddRef; the launcher lives exactly as long as the module.
    return GuardedEntry([&] {
        host::ICommandLauncher*& result = OutArgument(out);
        result = launcher_.get();
        return host::S_OK;
    });
}

host::Status TServerModule::GetDocumentCount(std::int32_t* out) {
    return GuardedEntry([&] {
        OutArgument(out) = static_cast<std::int32_t>(documents_.size());
        return host::S_OK;
    });
}

host::Status TServerModule::GetDocument(std::int32_t index, host::IServerDocument** out) {
    return GuardedEntry([&] {
        host::IServerDocument*& result = OutArgument(out);
        result = nullptr;
        // An index outside 0 to size-1 throws; GuardedEntry turns that into a failure status, with
        // *out already cleared to null.
        if (index < 0 || static_cast<std::size_t>(index) >= documents_.size()) {
            throw std::out_of_range("document index");
        }
        host::IServerDocument* document = documents_[static_cast<std::size_t>(index)].get();
        // A stored null entry is handed back as null, without AddRef.
        if (document) document->AddRef();
        result = document;
        return host::S_OK;
    });
}

host::Status TServerModule::GetModuleHandle(std::uintptr_t* out) {
    return GuardedEntry([&] {
        OutArgument(out) = reinterpret_cast<std::uintptr_t>(__ehdr_start);
        return host::S_OK;
    });
}

host::Status TServerModule::GetModuleName(std::u16string* out) {
    return GuardedEntry([&] {
        std::u16string& result = OutArgument(out);
        result.clear();
        // The name given to the constructor ("Tessaro" for this plug-in), converted with W.
        result = W(serverName_);
        return host::S_OK;
    });
}

host::Status TServerModule::GetProcessControl(host::IProcessControl** out) {
    return GuardedEntry([&] {
        // Not reference counted; the pointer is valid only while the module lives.
        OutArgument(out) = processControl_.get();
        return host::S_OK;
    });
}

host::Status TServerModule::GetRegisteredObjectCount(std::int32_t* out) {
    return GuardedEntry([&] {
        OutArgument(out) = static_cast<std::int32_t>(registeredObjects_.size());
        return host::S_OK;
    });
}

host::Status TServerModule::GetRegisteredObject(std::int32_t index, host::IUnknown** out) {
    return GuardedEntry([&] {
        host::IUnknown*& result = OutArgument(out);
        result = nullptr;
        // The same range rule as GetDocument: a bad index throws and is reported as a failure with
        // *out null.
        if (index < 0 || static_cast<std::size_t>(index) >= registeredObjects_.size()) {
            throw std::out_of_range("registered object index");
        }
        host::IUnknown* object = registeredObjects_[static_cast<std::size_t>(index)].get();
        if (object) object->AddRef();
        result = object;
        return host::S_OK;
    });
}

// This module has no options views; *out is null and the call succeeds.
host::Status TServerModule::GetOptionsView(const char16_t*, host::IUnknown** out) {
    return GuardedEntry([&] {
        OutArgument(out) = nullptr;
        return host::S_OK;
    });
}

// Always gives null and success.
host::Status TServerModule::GetUnused1(void*, host::IUnknown** out) {
    return GuardedEntry([&] {
        OutArgument(out) = nullptr;
        return host::S_OK;
    });
}

// Always gives null and success.
host::Status TServerModule::GetUnused2(void*, void*, host::IUnknown** out) {
    return GuardedEntry([&] {
        OutArgument(out) = nullptr;
        return host::S_OK;
    });
}

host::Status TServerModule::RemoveRegisteredObject(host::IUnknown* object) {
    return GuardedEntry([&] {
        auto at = std::find_if(registeredObjects_.begin(), registeredObjects_.end(),
                               [&](const auto& entry) { return entry.get() == object; });
        // Takes out only the first match per call, so an object registered twice needs two
        // removals; an unknown object is ignored.
        if (at != registeredObjects_.end()) registeredObjects_.erase(at);
        return host::S_OK;
    });
}

host::Status TServerModule::RegisterObject(host::IUnknown* object) {
    return GuardedEntry([&] {
        // No duplicate check: the same object may be added again.
        registeredObjects_.emplace_back(object);
        return host::S_OK;
    });
}

// A document from DocumentFactory is kept in documents_ and handed out with one extra reference;
// with the base factory none is made, so *out is null and the call still succeeds.
host::Status TServerModule::CreateServerDocument(const char16_t* kind, const char16_t* fileName,
                                                 bool flag, host::IServerDocument** out) {
    return GuardedEntry([&] {
        host::IServerDocument*& result = OutArgument(out);
        result = nullptr;
        host::Ref<host::IServerDocument> document =
            DocumentFactory(TextOrEmpty(kind), TextOrEmpty(fileName), flag);
        if (document) {
            documents_.push_back(document);
            document->AddRef();  // the caller's reference
            result = document.get();
        }
        return host::S_OK;
    });
}

host::Ref<host::IServerDocument> TServerModule::DocumentFactory(const std::u16string&,
                                                                const std::u16string&, bool) {
    // An empty Ref, which CreateServerDocument treats as no document.
    return {};
}

// No options pages are registered; the two notices below are accepted and ignored.
host::Status TServerModule::GetOptionsPage(const char16_t*, host::IUnknown** out) {
    return GuardedEntry([&] {
        OutArgument(out) = nullptr;
        return host::S_OK;
    });
}

host::Status TServerModule::OptionsPageChanged() {
    return host::S_OK;
}
host::Status TServerModule::OptionsPageApplied() {
    return host::S_OK;
}

}  // namespace tessaro
