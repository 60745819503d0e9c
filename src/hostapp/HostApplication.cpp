/*
 * Opens a DesignData as an in-process host: Impl's constructor builds the workspace with its
 * free-documents project, the design's project and FPGA sub-projects, one workspace document and
 * server document per file, the schematic and PCB servers and the client the plug-in talks to.
 * Plain-function exports are published through platform::RegisterModule and read the most recently
 * opened Session that is still live, so several applications may be open while only the newest one
 * answers them. LoadPlugin hands this client to the plug-in's ServerFactory.
 */
#include "hostapp/HostApplication.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "hostapp/board/Board.h"
#include "hostapp/client/Client.h"
#include "hostapp/design/DesignFile.h"
#include "hostapp/devices/DeviceManager.h"
#include "hostapp/schematic/SchObjects.h"
#include "hostapp/workspace/Workspace.h"
#include "platform/Platform.h"

namespace hostapp {

using platform::Narrow;
using platform::Widen;

// ---- LoadedPlugin ------------------------------------------------------------------------------

LoadedPlugin::~LoadedPlugin() {
    // The module's code lives in the library, so it is released while the library is still mapped.
    if (module_) module_->Release();
    if (library_) dlclose(library_);
}

host::ICommandLauncher* LoadedPlugin::Launcher() const {
    host::ICommandLauncher* launcher = nullptr;
    // launcher starts null, so a missing module and a call that succeeds without setting it both
    // give nullptr.
    if (module_ && host::Failed(module_->GetCommandLauncher(&launcher))) return nullptr;
    return launcher;
}

// ---- The process-wide face of the host program
// ------------------------------------------------------

namespace {

// Module names the exports are published under; the device module is registered only while the
// current session has device data.
constexpr const char* WorkspaceModule = "WorkspaceManager.DLL";
constexpr const char* DeviceModule = "VantorManager.dll";

// What the host program's exports reach: the most recently opened application that is still
// open (the exports are plain functions, as the host program's are).
struct Session {
    host::IWorkspace* workspace = nullptr;
    host::IDeviceManager* devices = nullptr;
    std::string folder;  // the design's folder: it exists whatever the disk says
    // Stack of cursor codes; CursorDepth reads its size.
    std::vector<int> cursors;
};

// Oldest session first, so back() is the current one; Impl pushes its session on construction and
// erases it in its destructor.
std::vector<Session*>& LiveSessions() {
    static std::vector<Session*> sessions;
    return sessions;
}

// nullptr once no application is open, which makes every export below answer nullptr, false or
// nothing.
Session* CurrentSession() {
    return LiveSessions().empty() ? nullptr : LiveSessions().back();
}

host::IWorkspace* GetWorkspaceExport() {
    Session* session = CurrentSession();
    return session ? session->workspace : nullptr;
}

host::IDeviceManager* GetDeviceManagerExport() {
    Session* session = CurrentSession();
    return session ? session->devices : nullptr;
}

// The folder of a path, without its trailing separator ("" for a bare file name).
std::u16string ExtractFilePathExport(const std::u16string& path) {
    // Either separator counts: "a/b\\c.SchDoc" gives "a/b", "c.SchDoc" gives "", and "/c.SchDoc"
    // also gives "" because the slash is at index 0.
    const std::size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

bool DirectoryExistsExport(const std::u16string& folder) {
    const std::string narrow = Narrow(folder);
    if (narrow.empty()) return false;
    // The current design's folder counts as existing even when nothing is on disk, compared
    // through ws::SamePath.
    if (Session* session = CurrentSession(); session && ws::SamePath(narrow, session->folder))
        return true;
    std::string local = narrow;
    // Backslashes become slashes before the disk check, and the error_code overload turns a
    // failing check into false instead of an exception.
    std::replace(local.begin(), local.end(), '\\', '/');
    std::error_code error;
    return std::filesystem::is_directory(local, error);
}

// Cursors go to whichever session is current at the call, not necessarily the one that began an
// outer cursor.
void BeginCursorExport(int cursor) {
    if (Session* session = CurrentSession()) session->cursors.push_back(cursor);
}

void EndCursorExport() {
    // An end without a begin is the caller's slip; it must not disturb an outer cursor.
    Session* session = CurrentSession();
    if (session && !session->cursors.empty()) session->cursors.pop_back();
}

// The typed locals in RegisterHostModules check each export against the host's function-pointer
// type before it is erased to void* here.
template <class F>
void* ExportOf(F* function) {
    return reinterpret_cast<void*>(function);
}

void RegisterHostModules() {
    host::GetWorkspaceFunc getWorkspace = &GetWorkspaceExport;
    host::BeginCursorFunc beginCursor = &BeginCursorExport;
    host::EndCursorFunc endCursor = &EndCursorExport;
    host::ExtractFilePathFunc extractFilePath = &ExtractFilePathExport;
    host::DirectoryExistsFunc directoryExists = &DirectoryExistsExport;
    platform::RegisterModule(WorkspaceModule, {{"GetWorkspace", ExportOf(getWorkspace)}});
    platform::RegisterModule(platform::HostProgramModule,
                             {{"ClientAPI_BeginCursor", ExportOf(beginCursor)},
                              {"ClientAPI_EndCursor", ExportOf(endCursor)},
                              {"VFSAPI_VFS_ExtractFilePath", ExportOf(extractFilePath)},
                              {"VFSAPI_VFS_DirectoryExists", ExportOf(directoryExists)}});
}

// A host without device data has no device manager library at all.
void RegisterDeviceModule() {
    host::GetDeviceManagerFunc getDeviceManager = &GetDeviceManagerExport;
    platform::RegisterModule(DeviceModule, {{"GetDeviceManager", ExportOf(getDeviceManager)}});
}

// Called only when the last session closes; the destructor otherwise adjusts just the device
// module.
void UnregisterHostModules() {
    platform::UnregisterModule(WorkspaceModule);
    platform::UnregisterModule(DeviceModule);
    platform::UnregisterModule(platform::HostProgramModule);
}

// Every file-name lookup in this file goes through platform::SameText.
bool SameFile(const std::string& a, const std::string& b) {
    return platform::SameText(a, b);
}

}  // namespace

// ---- HostApplication::Impl ---------------------------------------------------------------------

struct HostApplication::Impl {
    // One per opened file; schematic stays null for PCB entries, and view is made on the first
    // OpenView of that file.
    struct DocumentEntry {
        std::string fileName;
        std::string kind;
        std::string path;
        ws::Document* document = nullptr;
        client::ServerDocument* server = nullptr;
        sch::SchDocument* schematic = nullptr;
        std::unique_ptr<client::DocumentView> view;
    };

    Impl(design::DesignData data, std::string folderPath);
    ~Impl();

    std::string PathOf(const std::string& fileName) const;
    DocumentEntry* FindEntry(const std::string& fileName);
    const DocumentEntry* FindEntry(const std::string& fileName) const;
    sch::SchDocument* CurrentSchematic() const;
    void PostMessage(MessageEntry entry);
    void PostStatus(int code, const std::u16string& text);

    // The design as the host holds it: schematic pins write straight into it, so nothing
    // here may grow or shrink once the documents are open.
    design::DesignData design;
    std::string folder;
    FaultInjector faults;
    // Its address sits in LiveSessions for the Impl's lifetime, so the Impl must stay where it was
    // built.
    Session session;

    std::vector<MessageEntry> messages;
    std::vector<std::function<void(const MessageEntry&)>> messageObservers;
    std::vector<std::function<void(int, const std::string&)>> statusObservers;
    // Indexed by pane code minus eStatusPane1's offset as used in PostStatus and StatusPane.
    std::string panes[3];
    platform::WindowHandle mainWindow = 0;

    // Members are destroyed in reverse order, so client goes before the option store, servers and
    // server documents it refers to, and workspace before the projects and documents added to it.
    std::vector<std::unique_ptr<sch::SchDocument>> schematics;
    std::unique_ptr<ws::MessagesManager> messagesManager;
    std::unique_ptr<ws::Project> freeDocuments;
    std::unique_ptr<ws::Project> project;
    std::vector<std::unique_ptr<ws::Project>> subProjects;
    std::unique_ptr<devices::DeviceManager> deviceManager;
    std::vector<std::unique_ptr<ws::Document>> documents;
    std::unique_ptr<ws::Workspace> workspace;

    std::unique_ptr<PcbServer> pcbServer;  // owns the board
    // Points into pcbServer's board; nullptr when the design has no board.
    Board* board = nullptr;
    std::unique_ptr<sch::SchServer> schServer;
    std::vector<std::unique_ptr<client::ServerDocument>> serverDocuments;
    std::vector<DocumentEntry> entries;
    std::unique_ptr<client::OptionStore> options;
    std::unique_ptr<client::Client> client;
};

HostApplication::Impl::Impl(design::DesignData data, std::string folderPath)
    : design(std::move(data)), folder(std::move(folderPath)) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();

    // The lambda captures this, so messagesManager must not outlive the Impl; every workspace
    // message ends in PostMessage.
    messagesManager = std::make_unique<ws::MessagesManager>(
        [this](MessageEntry entry) { PostMessage(std::move(entry)); }, faults);
    ws::ProjectSetup freeSetup;
    freeSetup.fileName = "Free Documents";
    freeSetup.kind = "FREE";
    freeSetup.compiled = false;
    freeSetup.compiles = false;
    // The free-documents project always exists, since the workspace is built around it.
    freeDocuments = std::make_unique<ws::Project>(freeSetup, faults);
    workspace = std::make_unique<ws::Workspace>(*freeDocuments, *messagesManager, faults);

    if (design.project) {
        const auto& p = *design.project;
        ws::ProjectSetup setup;
        setup.fileName = p.file;
        setup.fullPath = PathOf(p.file);
        setup.kind = p.kind;
        setup.compiled = p.compiled;
        setup.compiles = p.compiles;
        setup.swapping = p.swapping;
        project = std::make_unique<ws::Project>(setup, faults);
        project->SetDifferentialPairs(p.differentialPairs);
        workspace->AddProject(project.get());
    }
    // FPGA sub-projects are open in the workspace beside the project, their paths relative
    // to the project file's folder (or the design's, without a project).
    const std::string projectFolder =
        project ? std::filesystem::path(PathOf(design.project->file)).parent_path().string()
                : folder;
    for (const auto& sub : design.subProjects) {
        ws::ProjectSetup setup;
        setup.fileName = sub.file;
        setup.fullPath = projectFolder.empty() ? sub.file : projectFolder + "/" + sub.file;
        setup.kind = "FPGA";
        setup.compiled = false;
        setup.compiles = sub.compiles;
        subProjects.push_back(std::make_unique<ws::Project>(setup, faults));
        subProjects.back()->SetFpga(sub);
        workspace->AddProject(subProjects.back().get());
    }
    // Without a project every file is free; with one, only files listed in design.freeDocuments
    // are.
    auto ownerOf = [&](const std::string& fileName) -> ws::Project* {
        if (!project) return freeDocuments.get();
        for (const auto& name : design.freeDocuments)
            if (SameFile(name, fileName)) return freeDocuments.get();
        return project.get();
    };
    // Registers the file with the workspace, its owner project and a new server document, and
    // returns a reference into entries.
    auto open = [&](const std::string& fileName, const std::string& kind) -> DocumentEntry& {
        DocumentEntry entry;
        entry.fileName = fileName;
        entry.kind = kind;
        entry.path = PathOf(fileName);
        documents.push_back(
            std::make_unique<ws::Document>(kind, entry.path, fileName, ownerOf(fileName), faults));
        entry.document = documents.back().get();
        workspace->AddDocument(entry.document);
        if (ws::Project* owner = ownerOf(fileName)) owner->AddLogicalDocument(entry.document);
        serverDocuments.push_back(
            std::make_unique<client::ServerDocument>(entry.path, kind, false, faults));
        entry.server = serverDocuments.back().get();
        entries.push_back(std::move(entry));
        return entries.back();
    };
    // Room for one entry per sheet, per library and for the board, so entries does not reallocate
    // while open hands out references.
    entries.reserve(design.schematics.size() + design.libraries.size() + 1);

    // allSheets feeds sub-part linking across every sheet; projectSheets, only those owned by the
    // project, become the project's sources.
    std::vector<sch::SchDocument*> projectSheets;
    std::vector<sch::SchDocument*> allSheets;
    for (auto& sheet : design.schematics) {
        auto& entry = open(sheet.file, "SCH");
        schematics.push_back(std::make_unique<sch::SchDocument>(sheet, entry.path, faults));
        entry.schematic = schematics.back().get();
        allSheets.push_back(entry.schematic);
        if (project && entry.document->OwnerProject() == project.get())
            projectSheets.push_back(entry.schematic);
    }
    sch::LinkSubParts(allSheets);
    for (auto& library : design.libraries) {
        auto& entry = open(library.file, "SCHLIB");
        schematics.push_back(std::make_unique<sch::SchDocument>(library, entry.path, faults));
        entry.schematic = schematics.back().get();
        // Each library is linked on its own, then its components are gathered without nets for the
        // library document.
        sch::LinkSubParts({entry.schematic});
        entry.document->SetComponents(
            ws::GatherComponents({entry.schematic}, /*withNets=*/false, faults));
    }
    const design::BoardData* projectBoard = nullptr;
    std::string boardPath;
    // Made even without a board, because the client is given the PCB server below in every case.
    pcbServer = std::make_unique<PcbServer>(&faults);
    if (design.board) {
        auto& entry = open(design.board->file, "PCB");
        board = &pcbServer->OpenBoard(*design.board, entry.path);
        // A sheet component under the person's context brings its board component along.
        std::vector<std::string> marked;
        // Context components are matched on the board by unique id.
        for (const auto& sheet : design.schematics)
            for (const auto& component : sheet.components)
                if (component.context) marked.push_back(component.uniqueId);
        board->SetContextComponents(marked);
        // A board listed as a free document is opened but is not handed to the project as its
        // source.
        if (project && entry.document->OwnerProject() == project.get()) {
            projectBoard = &*design.board;
            boardPath = entry.path;
        }
    }
    if (project) {
        project->SetSources(projectSheets, projectBoard, boardPath);
        // The project file is open in the editor; unsaved changes show as its modified flag.
        serverDocuments.push_back(std::make_unique<client::ServerDocument>(
            project->Setup().fullPath, "PROJECT", !design.project->saved, faults));
    }

    // The main window owns the plug-in's forms; the host itself handles no messages in it.
    // It is made after every step that can fail, so a design that fails to open leaves no
    // window behind.
    mainWindow = platform::CreateWindow([](platform::WindowHandle, std::uint32_t, std::uintptr_t,
                                           std::intptr_t) -> std::intptr_t { return 0; });
    // The current schematic is looked up on every request from the client's current view, not
    // fixed here.
    schServer = std::make_unique<sch::SchServer>([this] { return CurrentSchematic(); }, faults);
    options = std::make_unique<client::OptionStore>(faults);
    client = std::make_unique<client::Client>(
        mainWindow, client::Client::Servers{schServer.get(), pcbServer.get()}, *options,
        [this](int code, const std::u16string& text) { PostStatus(code, text); }, faults);
    // Includes the project-file document added above.
    for (auto& document : serverDocuments) client->AddDocument(document.get());

    // Without device data session.devices stays null, so the device module is never registered and
    // GetDeviceManager answers nullptr.
    if (!design.devices.empty()) {
        deviceManager = std::make_unique<devices::DeviceManager>(design.devices, faults);
        session.devices = deviceManager.get();
    }

    // Publishing comes last, so an exception from any earlier step leaves no session or export
    // pointing at a half-built Impl.
    session.workspace = workspace.get();
    session.folder = folder;
    LiveSessions().push_back(&session);
    RegisterHostModules();
    if (session.devices) RegisterDeviceModule();
}

HostApplication::Impl::~Impl() {
    auto& sessions = LiveSessions();
    // The body runs before the members are destroyed, so the exports stop reaching this session's
    // workspace while it still exists.
    sessions.erase(std::remove(sessions.begin(), sessions.end(), &session), sessions.end());
    if (sessions.empty()) {
        UnregisterHostModules();
    } else if (!sessions.back()->devices) {
        platform::UnregisterModule(DeviceModule);
    } else {
        RegisterDeviceModule();
    }
    platform::DestroyWindow(mainWindow);
}

std::string HostApplication::Impl::PathOf(const std::string& fileName) const {
    // Folder "/d" and "a.SchDoc" give "/d/a.SchDoc"; an empty folder leaves the name bare.
    return folder.empty() ? fileName : folder + "/" + fileName;
}

HostApplication::Impl::DocumentEntry* HostApplication::Impl::FindEntry(
    const std::string& fileName) {
    for (auto& entry : entries)
        if (SameFile(entry.fileName, fileName)) return &entry;
    return nullptr;
}

const HostApplication::Impl::DocumentEntry* HostApplication::Impl::FindEntry(
    const std::string& fileName) const {
    // Reuses the non-const search, which does not change anything.
    return const_cast<Impl*>(this)->FindEntry(fileName);
}

// Finds the entry whose server document the current view shows; a board view or no view gives
// nullptr.
sch::SchDocument* HostApplication::Impl::CurrentSchematic() const {
    auto* view = client->CurrentView();
    if (!view) return nullptr;
    for (const auto& entry : entries)
        if (entry.server == &view->Document()) return entry.schematic;
    return nullptr;
}

void HostApplication::Impl::PostMessage(MessageEntry entry) {
    // The message is stored before the observers run, so they see it in Messages as well.
    messages.push_back(std::move(entry));
    // A copy: an observer may add observers while it runs.
    auto observers = messageObservers;
    for (const auto& observer : observers) observer(messages.back());
}

void HostApplication::Impl::PostStatus(int code, const std::u16string& text) {
    std::string narrow = Narrow(text);
    // Only pane codes are kept for StatusPane, but observers hear every code.
    if (code >= host::eStatusPane1 && code <= host::eStatusPane3) panes[code - 1] = narrow;
    auto observers = statusObservers;
    for (const auto& observer : observers) observer(code, narrow);
}

// ---- HostApplication ---------------------------------------------------------------------------

HostApplication::HostApplication(design::DesignData design, std::string folder)
    : impl_(std::make_unique<Impl>(std::move(design), std::move(folder))) {}

std::unique_ptr<HostApplication> HostApplication::Open(const std::string& designPath,
                                                       std::uint64_t maxDesignBytes) {
    design::DesignData data = design::ReadDesignFile(designPath, maxDesignBytes);
    // The design's folder is made absolute: "designs/x" read from "/w" gives "/w/designs".
    std::string folder = std::filesystem::absolute(designPath).parent_path().string();
    return std::make_unique<HostApplication>(std::move(data), std::move(folder));
}

HostApplication::~HostApplication() = default;

host::IClient* HostApplication::Client() {
    return impl_->client.get();
}
host::IWorkspace* HostApplication::Workspace() {
    return impl_->workspace.get();
}
FaultInjector& HostApplication::Faults() {
    return impl_->faults;
}

std::string HostApplication::DocumentPath(const std::string& fileName) const {
    if (const auto* entry = impl_->FindEntry(fileName)) return entry->path;
    // The project file has no entry, so it is matched separately against the project's full path.
    if (impl_->project && SameFile(impl_->design.project->file, fileName))
        return impl_->project->Setup().fullPath;
    return "";
}

std::string HostApplication::BoardPath() const {
    return impl_->design.board ? impl_->PathOf(impl_->design.board->file) : "";
}

host::IServerDocumentView* HostApplication::OpenView(const std::string& fileName) {
    Impl::DocumentEntry* entry = nullptr;
    // An empty name picks the board's entry, or the first sheet's when there is no board.
    if (fileName.empty()) {
        if (impl_->design.board) entry = impl_->FindEntry(impl_->design.board->file);
        if (!entry && !impl_->design.schematics.empty())
            entry = impl_->FindEntry(impl_->design.schematics.front().file);
    } else {
        entry = impl_->FindEntry(fileName);
    }
    if (!entry) return nullptr;
    // One view per document, reused by later calls for the same file.
    if (!entry->view) entry->view = std::make_unique<client::DocumentView>(*entry->server);
    impl_->client->SetCurrentView(entry->view.get());
    return entry->view.get();
}

Board* HostApplication::GetBoard() {
    return impl_->board;
}

const std::vector<MessageEntry>& HostApplication::Messages() const {
    return impl_->messages;
}

void HostApplication::OnMessage(std::function<void(const MessageEntry&)> observer) {
    impl_->messageObservers.push_back(std::move(observer));
}

void HostApplication::OnStatus(std::function<void(int code, const std::string& text)> observer) {
    impl_->statusObservers.push_back(std::move(observer));
}

void HostApplication::SetOptionStoreFile(const std::string& path) {
    impl_->options->SetFile(path);
}

design::DesignData HostApplication::Snapshot() const {
    design::DesignData data = impl_->design;
    // The copy already carries schematic changes, which are written straight into design; only the
    // board writes its changes back into the copy.
    if (impl_->board && data.board) impl_->board->WriteBack(*data.board);
    return data;
}

std::unique_ptr<LoadedPlugin> HostApplication::LoadPlugin(const std::string& libraryPath) {
    // Clears any stale error so the dlerror after a failed dlopen reports this load.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail the load here rather than at a later call; RTLD_LOCAL
    // keeps the plug-in's symbols out of later lookups.
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        throw std::runtime_error("cannot load plug-in " + libraryPath + ": " +
                                 (reason ? reason : "unknown error"));
    }
    std::unique_ptr<LoadedPlugin> plugin(new LoadedPlugin);
    // The library is owned from here on, so each throw below closes it through the LoadedPlugin
    // destructor.
    plugin->library_ = library;

    dlerror();
    void* factory = dlsym(library, "ServerFactory");
    if (!factory) {
        const char* reason = dlerror();
        throw std::runtime_error("plug-in " + libraryPath + " has no ServerFactory: " +
                                 (reason ? reason : "the export is null"));
    }
    host::IServerModule* module = nullptr;
    host::Status status =
        reinterpret_cast<host::ServerFactoryFunc>(factory)(impl_->client.get(), &module);
    // A module returned along with a failing status is released before throwing; the status is
    // shown as eight hex digits.
    if (host::Failed(status) || !module) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(status));
        if (module) module->Release();
        throw std::runtime_error("plug-in " + libraryPath + ": ServerFactory returned " + code +
                                 (module ? "" : " and no server module"));
    }
    plugin->module_ = module;

    // The router hook is optional: a plug-in without it simply offers the router nothing.
    dlerror();
    plugin->route_ = reinterpret_cast<host::GetRouteTessaroFunc>(dlsym(library, "GetRouteTessaro"));
    // Clears the error a failed GetRouteTessaro lookup leaves behind, since route_ is then simply
    // null.
    dlerror();
    return plugin;
}

std::string HostApplication::StatusPane(int pane) const {
    // Any code outside panes 1 to 3 gives "".
    if (pane < host::eStatusPane1 || pane > host::eStatusPane3) return "";
    return impl_->panes[pane - 1];
}

void HostApplication::SetSchematicContext(const std::string& fileName,
                                          const std::vector<std::string>& uniqueIds) {
    // Files without a schematic, such as the board, are ignored like unknown ones.
    if (auto* entry = impl_->FindEntry(fileName); entry && entry->schematic)
        entry->schematic->SetContext(uniqueIds);
}

void HostApplication::ResetSchematicContext(const std::string& fileName) {
    if (auto* entry = impl_->FindEntry(fileName); entry && entry->schematic)
        entry->schematic->ResetContext();
}

int HostApplication::CursorDepth() const {
    // Counts this application's own session, whichever application is current.
    return static_cast<int>(impl_->session.cursors.size());
}

int HostApplication::DocumentUpdates(const std::string& fileName) const {
    const auto* entry = impl_->FindEntry(fileName);
    // Every entry has a workspace document, so only an unknown file name gives 0.
    return entry ? entry->document->Updates() : 0;
}

int HostApplication::LibraryPreparations(const std::string& fileName) const {
    const auto* entry = impl_->FindEntry(fileName);
    return entry ? entry->document->LibraryPreparations() : 0;
}

int HostApplication::ComponentRefreshes(const std::string& uniqueId) const {
    if (!impl_->project || !impl_->project->CompiledDesign()) return 0;
    // A linear search of the compiled components, matched through platform::SameText; an unknown
    // id gives 0.
    for (const auto& component : impl_->project->CompiledDesign()->Components().components)
        if (platform::SameText(component->UniqueIdText(), uniqueId)) return component->Refreshes();
    return 0;
}

}  // namespace hostapp
