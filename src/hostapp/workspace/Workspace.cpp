/*
 * Implements the host-side workspace objects that a plug-in reaches through host interfaces:
 * documents, projects with their PCB-project facet, the message panel and the workspace's path
 * lookups. Many DM_ entry points first pass their interface and method name to the shared
 * FaultInjector, then read state set up beforehand through the Set and Add methods. After a
 * successful compile, a project's compiled design is built on first request by Flattened and then
 * kept. The component mappings are built once from that design on demand. Strings cross the
 * interfaces as UTF-16 and are stored narrow, converted with Widen and Narrow.
 */
#include "hostapp/workspace/Workspace.h"

#include <utility>

#include "hostapp/FaultInjector.h"
#include "hostapp/schematic/SchObjects.h"
#include "platform/Platform.h"

namespace hostapp::ws {

using platform::Narrow;
using platform::Widen;

// ---- Document ---------------------------------------------------------------------------------

Document::Document(std::string kind, std::string fullPath, std::string fileName, Project* project,
                   FaultInjector& faults)
    : kind_(std::move(kind)),
      fullPath_(std::move(fullPath)),
      fileName_(std::move(fileName)),
      project_(project),
      faults_(faults) {}

host::IProject* Document::DM_Project() {
    return project_;
}
std::u16string Document::DM_DocumentKind() {
    return Widen(kind_);
}
std::u16string Document::DM_FullPath() {
    return Widen(fullPath_);
}
std::u16string Document::DM_FileName() {
    return Widen(fileName_);
}

// Indexes that are negative or past the count give nullptr; the returned pointer stays owned by
// the document's component set.
host::IComponent* Document::DM_Components(int index) {
    const auto& list = components_.components;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Only counts calls, readable through Updates(); the document's contents do not change.
void Document::DM_UpdateDocument() {
    faults_.Check("IDocument.DM_UpdateDocument");
    ++updates_;
}

void Document::DM_PrepareLibrary() {
    faults_.Check("IDocument.DM_PrepareLibrary");
    ++preparations_;
}

host::IPort* Document::DM_Ports(int index) {
    if (index < 0 || index >= DM_PortCount()) return nullptr;
    return ports_[static_cast<std::size_t>(index)].get();
}

// Replaces any earlier ports, destroying them, so Port pointers handed out before this call no
// longer refer to live objects.
void Document::SetPorts(const std::vector<design::PortData>& ports) {
    ports_.clear();
    for (const auto& port : ports) ports_.push_back(std::make_unique<Port>(port));
}

// ---- PcbProjectFacet --------------------------------------------------------------------------

host::Status PcbProjectFacet::QueryInterface(const host::Guid& iid, void** out) {
    // All three identity calls go to the owning project, so the facet and the project share one
    // reference count and answer QueryInterface alike.
    return project_.QueryInterface(iid, out);
}
std::uint32_t PcbProjectFacet::AddRef() {
    return project_.AddRef();
}
std::uint32_t PcbProjectFacet::Release() {
    return project_.Release();
}
std::u16string PcbProjectFacet::DM_ProjectFullPath() {
    return project_.DM_ProjectFullPath();
}
bool PcbProjectFacet::DM_NeedsCompile() {
    project_.Faults().Check("IPcbProject.DM_NeedsCompile");
    return project_.NeedsCompile();
}

// ---- Project ----------------------------------------------------------------------------------

Project::Project(ProjectSetup setup, FaultInjector& faults)
    : setup_(std::move(setup)),
      faults_(faults),
      pcbFacet_(*this),
      needsCompile_(!setup_.compiled),
      available_(setup_.compiled) {}

// Compares the setup's kind with "PCB" without regard to case; this decides whether QueryInterface
// offers the PCB-project facet.
bool Project::IsPcbProject() const {
    return platform::SameText(setup_.kind, "PCB");
}

host::Status Project::QueryInterface(const host::Guid& iid, void** out) {
    if (!out) return host::E_POINTER;
    *out = nullptr;
    // The facet is a member of the project, so the reference added is the project's own; a project
    // of any other kind refuses with E_NOINTERFACE.
    if (iid == host::IID_IPcbProject) {
        if (!IsPcbProject()) return host::E_NOINTERFACE;
        *out = static_cast<host::IPcbProject*>(&pcbFacet_);
        AddRef();
        return host::S_OK;
    }
    return HostOwned::QueryInterface(iid, out);
}

std::u16string Project::DM_ProjectFileName() {
    return Widen(setup_.fileName);
}
std::u16string Project::DM_ProjectFullPath() {
    return Widen(setup_.fullPath);
}

// Stores the pointers without taking ownership; Flattened and DM_ComponentMappings read the sheets
// and board later, on first need.
void Project::SetSources(std::vector<sch::SchDocument*> sheets, const design::BoardData* board,
                         std::string boardPath) {
    sheets_ = std::move(sheets);
    board_ = board;
    boardPath_ = std::move(boardPath);
}

// Only sets the two flags; Flattened builds the document later. A failure keeps any compiled_
// already built but hides it, because Flattened returns nullptr while available_ is false.
void Project::Compile() {
    if (!setup_.compiles) {
        // A failed compile leaves no compiled design and the project still out of date.
        available_ = false;
        needsCompile_ = true;
        return;
    }
    available_ = true;
    needsCompile_ = false;
}

bool Project::DM_Compile() {
    faults_.Check("IProject.DM_Compile");
    Compile();
    return available_;
}

// Both outputs are cleared before the fault check, so they read false if the call goes no further;
// afterwards exactly one is true. For example, a setup with compiles false gives first false and
// second true.
void Project::DM_CompileEx(int /*argument*/, bool& first, bool& second) {
    first = false;
    second = false;
    faults_.Check("IProject.DM_CompileEx");
    Compile();
    first = available_;
    second = !available_;
}

host::IDocument* Project::DM_DocumentFlattened() {
    faults_.Check("IProject.DM_DocumentFlattened");
    return Flattened();
}

// Builds the COMPILED document on first need from the sheets' components with their nets, then
// returns that same object on every later call. Each component gets a pointer to pairs_, whose
// contents SetDifferentialPairs may still replace.
Document* Project::Flattened() {
    if (!available_) return nullptr;
    if (!compiled_) {
        compiled_ =
            std::make_unique<Document>("COMPILED", setup_.fullPath, setup_.fileName, this, faults_);
        compiled_->SetComponents(GatherComponents(sheets_, /*withNets=*/true, faults_));
        for (const auto& component : compiled_->Components().components)
            component->SetProjectPairs(&pairs_);
    }
    return compiled_.get();
}

host::IDocument* Project::DM_MainDocument() {
    faults_.Check("IProject.DM_MainDocument");
    return mainDocument_.get();
}

host::IConfiguration* Project::DM_Configurations(int index) {
    faults_.Check("IProject.DM_Configurations");
    if (index < 0 || index >= DM_ConfigurationCount()) return nullptr;
    return configurations_[static_cast<std::size_t>(index)].get();
}

host::IConfiguration* Project::DM_DefaultConfiguration() {
    faults_.Check("IProject.DM_DefaultConfiguration");
    // An empty default name means none; otherwise the first configuration whose Name() equals it
    // is returned.
    if (defaultConfiguration_.empty()) return nullptr;
    for (const auto& configuration : configurations_)
        if (configuration->Name() == defaultConfiguration_) return configuration.get();
    return nullptr;
}

host::IDocument* Project::DM_LogicalDocuments(int index) {
    faults_.Check("IProject.DM_LogicalDocuments");
    if (index < 0 || index >= DM_LogicalDocumentCount()) return nullptr;
    return documents_[static_cast<std::size_t>(index)];
}

void Project::SetFpga(const design::SubProjectData& data) {
    // An empty main-document name leaves any earlier main document in place, while the
    // configurations below are always replaced.
    if (!data.mainDocument.empty()) {
        // The main document sits in the project file's folder: the full path "D:\x\p.prj" with
        // main document "top.vhd" gives "D:\x\top.vhd". With no slash or backslash in the path,
        // the bare name is used.
        const std::size_t slash = setup_.fullPath.find_last_of("/\\");
        const std::string folder =
            slash == std::string::npos ? std::string() : setup_.fullPath.substr(0, slash + 1);
        mainDocument_ = std::make_unique<Document>("VHDL", folder + data.mainDocument,
                                                   data.mainDocument, this, faults_);
        mainDocument_->SetPorts(data.ports);
    }
    configurations_.clear();
    for (const auto& configuration : data.configurations)
        configurations_.push_back(std::make_unique<Configuration>(configuration));
    defaultConfiguration_ = data.defaultConfiguration;
}

// Replaces the pairs in place. The vector itself stays, so components of an already built compiled
// design see the new list through the pointer they hold.
void Project::SetDifferentialPairs(const std::vector<design::DifferentialPairData>& pairs) {
    pairs_.clear();
    for (const auto& pair : pairs) pairs_.push_back(std::make_unique<ProjectPair>(pair));
}

host::IComponentMappings* Project::DM_ComponentMappings(const std::u16string& pcbPath) {
    faults_.Check("IProject.DM_ComponentMappings");
    // Mappings exist only for the board given to SetSources, with the whole path text compared
    // without regard to case rather than through SamePath.
    if (!board_ || !platform::SameText(Narrow(pcbPath), boardPath_)) return nullptr;
    if (!Flattened()) return nullptr;
    // Built once from the compiled components and the board, then cached for later calls.
    if (!mappings_)
        mappings_ = ComponentMappings::Match(compiled_->Components().components, *board_,
                                             boardPath_, faults_);
    return mappings_.get();
}

// ---- MessagesManager ----------------------------------------------------------------------------

MessagesManager::MessagesManager(std::function<void(MessageEntry)> sink, FaultInjector& faults)
    : sink_(std::move(sink)), faults_(faults) {}

// Each UTF-16 argument is narrowed into a MessageEntry handed to the sink; the three reserved
// integers are ignored.
void MessagesManager::AddMessage(const std::u16string& messageClass, const std::u16string& text,
                                 const std::u16string& source, const std::u16string& document,
                                 const std::u16string& callbackProcess,
                                 const std::u16string& callbackParameters, int imageIndex,
                                 int /*reserved1*/, int /*reserved2*/, int /*reserved3*/) {
    faults_.Check("IMessagesManager.AddMessage");
    sink_(MessageEntry{Narrow(messageClass), Narrow(text), Narrow(source), Narrow(document),
                       Narrow(callbackProcess), Narrow(callbackParameters), imageIndex});
}

// ---- Workspace ----------------------------------------------------------------------------------

Workspace::Workspace(Project& freeDocuments, MessagesManager& messages, FaultInjector& faults)
    : freeDocuments_(freeDocuments), messages_(messages), faults_(faults) {}

// Returns the first document whose path text equals the given one, ignoring case. Unlike
// DM_GetProjectFromPath, it does not treat "/" and "\" alike or skip "." steps.
Document* Workspace::FindDocument(const std::string& path) const {
    for (auto* document : documents_)
        if (platform::SameText(document->Path(), path)) return document;
    return nullptr;
}

host::IDocument* Workspace::DM_GetDocumentFromPath(const std::u16string& path) {
    faults_.Check("IWorkspace.DM_GetDocumentFromPath");
    return FindDocument(Narrow(path));
}

host::IProject* Workspace::DM_GetProjectFromPath(const std::u16string& path) {
    faults_.Check("IWorkspace.DM_GetProjectFromPath");
    const std::string wanted = Narrow(path);
    // Projects with an empty full path are never matched, so an empty query finds nothing.
    for (auto* project : projects_)
        if (!project->Setup().fullPath.empty() && SamePath(project->Setup().fullPath, wanted))
            return project;
    return nullptr;
}

namespace {
// The path's steps, "." steps and empty ones left out: "a//b\\./c" is a, b, c.
std::vector<std::string> Steps(const std::string& path) {
    std::vector<std::string> steps;
    std::string step;
    // The appended "/" ends the last step, so "a/b" yields a and b with no flush after the loop.
    for (char c : path + "/") {
        if (c != '/' && c != '\\') {
            step += c;
            continue;
        }
        // Empty steps from doubled separators and "." steps are dropped. ".." stays a step, so
        // "a/../b" has three steps and does not equal "b".
        if (!step.empty() && step != ".") steps.push_back(step);
        step.clear();
    }
    return steps;
}
}  // namespace

bool SamePath(const std::string& a, const std::string& b) {
    const auto stepsA = Steps(a), stepsB = Steps(b);
    if (stepsA.size() != stepsB.size() || a.empty() != b.empty()) return false;
    // A leading separator makes a path rooted, so "/a" and "a" differ although both have the
    // single step a.
    const bool rootedA = a.front() == '/' || a.front() == '\\';
    const bool rootedB = b.front() == '/' || b.front() == '\\';
    if (rootedA != rootedB) return false;
    // Steps compare without regard to case: "C:/Dir/./x.sch" and "c:\dir\X.SCH" both give c:, dir,
    // x.sch and match.
    for (std::size_t i = 0; i < stepsA.size(); ++i)
        if (!platform::SameText(stepsA[i], stepsB[i])) return false;
    return true;
}

}  // namespace hostapp::ws
