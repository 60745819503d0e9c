/*
 * Implements the router's swap hook. OpenBoard analyses one PCB document into a TSwapDataSet that
 * the object keeps, and every later query answers from that data set; while none is open, each
 * query gives "no" or null. Each entry checks its out pointer, clears it, and then runs its body
 * inside Guarded, so a failure comes back as a status rather than an exception. Candidate
 * enumeration keeps state between calls: FirstSwapCandidate sets Candidates and CandidateIndex,
 * and NextSwapCandidate resumes from them. TInterfaceList carries the pads that GetSubPartPads
 * hands back.
 */
#include "plugin/optimizers/RouteTessaro.h"

#include <cstdio>
#include <string>

#include "plugin/frame/base/Assertion.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/HostEntry.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/frame/base/Preconditions.h"
#include "plugin/model/Analyze.h"

namespace tessaro {

namespace {

constexpr host::Status E_INVALIDARG = static_cast<host::Status>(0x80070057);
constexpr const char* AssertionText = "Assertion failure";

// Every operation the router calls: any failure inside becomes a negative status, so the
// router keeps working and the hook stays usable.
template <class Fn>
host::Status Guarded(Fn&& body) {
    return GuardedEntry([&] {
        body();
        return host::S_OK;
    });
}

// The project's PCB-project interface, or none. A project that does not offer it may answer
// with a failing status or raise; both mean "not a PCB project".
host::Ref<host::IPcbProject> PcbProjectOf(host::IProject* project) {
    // Only HostError is caught here; any other exception goes on to the caller's Guarded.
    void* raw = nullptr;
    try {
        if (host::Failed(project->QueryInterface(host::IID_IPcbProject, &raw))) return {};
    } catch (const host::HostError&) {
        return {};
    }
    return host::Ref<host::IPcbProject>::Adopt(static_cast<host::IPcbProject*>(raw));
}

}  // namespace

// ---- TInterfaceList ------------------------------------------------------------------------

host::Status TInterfaceList::QueryInterface(const host::Guid& iid, void** out) {
    // Only this list's own interface and IUnknown are answered, both with the same pointer and one
    // added reference per success.
    if (!out) return host::E_POINTER;
    *out = nullptr;
    if (iid == host::IID_IInterfaceList || iid == host::IID_IUnknown) {
        *out = static_cast<host::IInterfaceList*>(this);
        AddRef();
        return host::S_OK;
    }
    return host::E_NOINTERFACE;
}

host::Status TInterfaceList::Count(std::int32_t* out) {
    if (!out) return host::E_POINTER;
    *out = static_cast<std::int32_t>(items_.size());
    return host::S_OK;
}

// A null entry, which GetSubPartPads stores for a member without pin, comes back as S_OK with a
// null result.
host::Status TInterfaceList::Item(std::int32_t index, host::IUnknown** out) {
    if (!out) return host::E_POINTER;
    *out = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return E_INVALIDARG;
    host::IUnknown* item = items_[static_cast<std::size_t>(index)].get();
    if (item) item->AddRef();
    *out = item;
    return host::S_OK;
}

void TInterfaceList::Add(host::IUnknown* item) {
    items_.emplace_back(item);
}

// ---- Assertions ----------------------------------------------------------------------------

void ShowAssertionFailure(const char* file, int line, const char* message) {
    // A null file or message is printed as empty, and snprintf cuts the text at 1023 characters.
    const std::string fileName = ExtractFileName(file ? file : "");
    char text[1024];
    std::snprintf(text, sizeof text, "Assertion Failed: File: %s, Line: %d, Msg :%s",
                  fileName.c_str(), line, message ? message : "");
    ShowError(text, "Error");
}

// ---- TRouteTessaro -------------------------------------------------------------------------

TRouteTessaro::TRouteTessaro() {
    // From construction on, TESSARO_ASSERT failures appear as error boxes.
    SetAssertionHandler(&ShowAssertionFailure);
}

TRouteTessaro::~TRouteTessaro() = default;

host::Status TRouteTessaro::QueryInterface(const host::Guid& iid, void** out) {
    if (!out) return host::E_POINTER;
    *out = nullptr;
    if (iid == host::IID_IRouterSwapHook || iid == host::IID_IUnknown) {
        *out = static_cast<host::IRouterSwapHook*>(this);
        AddRef();
        return host::S_OK;
    }
    return host::E_NOINTERFACE;
}

void TRouteTessaro::DropDataSet() {
    // Candidates points into a group of the data set, so it is cleared before the data set goes.
    Candidates = nullptr;
    CandidateIndex = -1;
    DataSet.reset();
}

TSwapGroup* TRouteTessaro::GroupOfPad(host::IPCB_Pad* pad) const {
    if (!DataSet) return nullptr;
    TSwapSubNet* subNet = DataSet->FindSubNetByPrim(pad);
    if (!subNet || !subNet->Pin) return nullptr;
    // Pair mode groups pads by part group, pin mode by pin group. A pad with no sub-net, or whose
    // sub-net has no pin, belongs to no group.
    return DataSet->SwapMode == smPairSwap ? subNet->Pin->PartGroup : subNet->Pin->PinGroup;
}

TSwapSubPart* TRouteTessaro::SubPartOfPad(host::IPCB_Pad* pad) const {
    // Sub-parts exist only in pair mode.
    if (!DataSet || DataSet->SwapMode != smPairSwap) return nullptr;
    TSwapSubNet* subNet = DataSet->FindSubNetByPrim(pad);
    if (!subNet || !subNet->Pin) return nullptr;
    return subNet->Pin->GroupedSubPart();
}

host::Status TRouteTessaro::OpenBoard(const char16_t* documentPath, std::uint8_t pairMode,
                                      std::uint8_t* opened) {
    if (!opened) return host::E_POINTER;
    *opened = 0;
    // Each early return leaves *opened at 0 and DataSet empty.
    return Guarded([&] {
        // A new open replaces whatever board was open before, also when it fails: answers
        // about the previous board would be stale.
        DropDataSet();
        const std::string path = N(documentPath ? documentPath : u"");
        host::IProject* project = FindDocumentProject(path);
        if (!project) return;
        host::Ref<host::IPcbProject> pcbProject = PcbProjectOf(project);
        if (!pcbProject) return;
        // A project that needs it is compiled first, and the board is used only if the document is
        // flattened afterwards.
        if (pcbProject->DM_NeedsCompile()) {
            bool first = false, second = false;
            project->DM_CompileEx(0, first, second);
        }
        if (!project->DM_DocumentFlattened()) return;

        // The data set is built locally and stored only after Analyze succeeds, so a failed
        // analysis is never seen by later queries.
        auto dataSet = std::make_unique<TSwapDataSet>(path, pairMode ? smPairSwap : smPinSwap);
        dataSet->PadsOnly = true;
        dataSet->ReportToMessages = true;
        dataSet->BeginLog();
        const bool analysed = Analyze(*dataSet, "", true);
        dataSet->EndLog();
        if (!analysed) return;
        DataSet = std::move(dataSet);
        *opened = 1;
    });
}

host::Status TRouteTessaro::IsSwappablePrimitive(host::IPCB_Primitive* prim, std::uint8_t* found) {
    if (!found) return host::E_POINTER;
    *found = 0;
    return Guarded([&] {
        if (DataSet && DataSet->FindSubNetByPrim(prim)) *found = 1;
    });
}

host::Status TRouteTessaro::FirstSwapCandidate(host::IPCB_Pad* pad, host::IPCB_Pad** candidate) {
    if (!candidate) return host::E_POINTER;
    *candidate = nullptr;
    return Guarded([&] {
        TSwapGroup* group = GroupOfPad(pad);
        // A pad outside every group leaves a running enumeration as it was.
        if (!group) return;
        Candidates = &group->Pins;
        CandidateIndex = 0;
        *candidate = NextCandidate();
    });
}

host::Status TRouteTessaro::NextSwapCandidate(host::IPCB_Pad** candidate) {
    if (!candidate) return host::E_POINTER;
    *candidate = nullptr;
    // After the last pin, CandidateIndex stays at the end, so further calls keep returning null
    // until FirstSwapCandidate restarts.
    return Guarded([&] { *candidate = NextCandidate(); });
}

host::IPCB_Pad* TRouteTessaro::NextCandidate() {
    if (!Candidates) return nullptr;
    TESSARO_ASSERT(CandidateIndex >= 0, AssertionText);
    // This check still returns null when the assertion handler returns.
    if (CandidateIndex < 0) return nullptr;
    while (static_cast<std::size_t>(CandidateIndex) < Candidates->size()) {
        TSwapPin* pin = (*Candidates)[static_cast<std::size_t>(CandidateIndex)];
        // The index is advanced before the pin is tested, so the next call resumes after a
        // returned pad.
        ++CandidateIndex;
        if (!pin->SubNet) {
            TESSARO_ASSERT(false, AssertionText);
            continue;
        }
        // A pin whose copper holds other pads as well has no swappable sub-net.
        if (pin->SubNet->Pin && pin->SubNet->Pin->PinGroup) {
            pin->Pad->AddRef();  // counted for the caller
            return pin->Pad;
        }
    }
    return nullptr;
}

host::Status TRouteTessaro::CanSwapPads(host::IPCB_Pad* a, host::IPCB_Pad* b,
                                        std::uint8_t* allowed) {
    if (!allowed) return host::E_POINTER;
    *allowed = 0;
    return Guarded([&] {
        TESSARO_ASSERT(a != nullptr, AssertionText);
        TESSARO_ASSERT(b != nullptr, AssertionText);
        // Both pads must lie in the same group; a pad without group is never allowed.
        if (!DataSet) return;
        TSwapGroup* groupA = GroupOfPad(a);
        if (!groupA) return;
        TSwapGroup* groupB = GroupOfPad(b);
        if (!groupB || groupB != groupA) return;
        if (DataSet->SwapMode == smPinSwap) {
            *allowed = 1;
        } else if (DataSet->SwapMode == smPairSwap) {
            // Only lines of two whole pairs of the group trade places: never the two lines of
            // one pair, nor a line whose pair has no partner (that would split a real pair).
            TSwapSubPart* pairA = SubPartOfPad(a);
            TSwapSubPart* pairB = SubPartOfPad(b);
            if (pairA && pairB && pairA != pairB) *allowed = 1;
        }
    });
}

// The outer list holds one inner list per sub-part of the pad's part group, in the iteration order
// of SubParts. Each inner list holds the pads in the order of its SubNets. A member without pin
// keeps its place as a null entry.
host::Status TRouteTessaro::GetSubPartPads(host::IPCB_Pad* pad, host::IInterfaceList** list) {
    if (!list) return host::E_POINTER;
    *list = nullptr;
    return Guarded([&] {
        // Before a board is open there is nothing to list.
        if (!DataSet) return;
        TSwapSubNet* subNet = DataSet->FindSubNetByPrim(pad);
        if (!subNet || !subNet->Pin || !subNet->Pin->PartGroup) return;
        const TSwapGroup* group = subNet->Pin->PartGroup;
        host::Ref<TInterfaceList> outer(new TInterfaceList);
        for (const auto& [id, subPart] : group->SubParts) {
            host::Ref<TInterfaceList> inner(new TInterfaceList);
            for (const auto& [sequence, member] : subPart->SubNets) {
                if (member->Pin) {
                    inner->Add(member->Pin->Pad);
                } else {
                    TESSARO_ASSERT(false, AssertionText);
                    inner->Add(nullptr);
                }
            }
            outer->Add(inner.get());
        }
        *list = outer.detach();
    });
}

host::Status CreateRouteTessaro(host::IRouterSwapHook** hook) {
    if (!hook) return host::E_POINTER;
    *hook = nullptr;
    return Guarded([&] {
        // The new hook starts with no board open, so every query answers "no" until OpenBoard
        // succeeds.
        host::Ref<TRouteTessaro> created(new TRouteTessaro);
        *hook = created.detach();
    });
}

}  // namespace tessaro
