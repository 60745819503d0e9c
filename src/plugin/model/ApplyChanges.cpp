// Writing the model's assignment to the board: every swappable sub-net whose net changed
// moves its copper to its new net. Also the nets' connection display around a run and the
// board redraw.
#include <exception>
#include <optional>

#include "platform/Platform.h"
#include "plugin/frame/base/Brackets.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/model/BoardNetUndo.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

namespace {

// One primitive's change of net inside its modification bracket.
template <class Change>
void ModifyPrim(host::IPCB_Primitive* prim, Change change) {
    PrimitiveModification bracket(prim);
    change();
    bracket.Close();
}

std::string NameOrNull(const TSwapNet* net) {
    return net ? net->Name() : "NULL";
}

// Puts every primitive of the sub-net back on `net` (nullptr: no net), as far as the board
// lets it.
void RestorePrims(TSwapSubNet* subNet, host::IPCB_Net* net) {
    for (host::IPCB_Primitive* prim : subNet->Prims) {
        try {
            host::IPCB_Net* now = prim->Net();
            if (now == net) continue;
            ModifyPrim(prim, [&] {
                if (now) now->RemovePCBObject(prim);
                if (net) net->AddPCBObject(prim);
                prim->SetNet(net);
            });
        } catch (...) {
            if (platform::EndsCommand(std::current_exception())) throw;
        }
    }
}

}  // namespace

void TBoardNetUndo::Remember(TSwapSubNet* subNet, host::IPCB_Net* before) {
    entries_.push_back(Entry{subNet, before, subNet->BoardNet});
}

void TBoardNetUndo::Restore() const {
    std::optional<PcbServerChanges> bracket;
    try {
        bracket.emplace(PCBServer());
    } catch (...) {
        // Without the server's bracket the copper still has to go back.
        if (platform::EndsCommand(std::current_exception())) throw;
    }
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        RestorePrims(entry->subNet, entry->before);
        entry->subNet->BoardNet = entry->boardNet;
    }
    if (!bracket) return;
    try {
        bracket->Close();
    } catch (...) {
        if (platform::EndsCommand(std::current_exception())) throw;
    }
}

void TSwapDataSet::AddPrimsToNet(TSwapSubNet* subNet, host::IPCB_Net* net) {
    if (!net) return;
    for (host::IPCB_Primitive* prim : subNet->Prims)
        ModifyPrim(prim, [&] {
            net->AddPCBObject(prim);
            prim->SetNet(net);
        });
}

void TSwapDataSet::RemovePrimsFromNet(TSwapSubNet* subNet, host::IPCB_Net* net) {
    if (!net) return;
    for (host::IPCB_Primitive* prim : subNet->Prims)
        ModifyPrim(prim, [&] {
            net->RemovePCBObject(prim);
            prim->SetNet(nullptr);
        });
}

void TSwapDataSet::ApplySubNet(TSwapSubNet* subNet) {
    MoveSubNet(subNet, subNet->CurrentNet());
}

void TSwapDataSet::MoveSubNet(TSwapSubNet* subNet, TSwapNet* target) {
    if (target == subNet->BoardNet) return;
    if (subNet->BoardNet) RemovePrimsFromNet(subNet, subNet->BoardNet->IPCBNet);
    if (target) AddPrimsToNet(subNet, target->IPCBNet);
    subNet->BoardNet = target;
}

// The change lines of the log: what the update is about to move.
void TSwapDataSet::LogChanges() {
    Log("Export Changes To PCB");
    for (const TSwapSubNet* s : SwapSubNets) {
        if (s->NetIndex == s->OriginalNetIndex || !s->Pin) continue;
        const TSwapNet* oldNet = s->OriginalNet;
        const TSwapNet* newNet = s->CurrentNet();
        if (oldNet == newNet) continue;
        std::string line = "Sub-Net with Pin:" + s->Pin->PinName() + " ";
        if (!oldNet)
            line += "Added to Net:" + NameOrNull(newNet);
        else if (newNet)
            line += "Moved From Net:" + NameOrNull(oldNet) + " To Net:" + NameOrNull(newNet);
        else
            line += "Removed From Net:" + NameOrNull(oldNet);
        Log(line);
    }
}

void TSwapDataSet::ApplyChanges(const std::vector<TNetMove>& alsoMove) {
    // The sub-nets of one exchange cycle only make sense together: a move that fails after
    // others have landed would leave one net shorted to another and a third one open. So the
    // whole update lands, or the board goes back to what it held before it.
    TBoardNetUndo undo;
    try {
        undo.Guard([&] {
            LogChanges();
            host::IPCB_ServerInterface* server = PCBServer();
            RedrawBoard();
            ProgressDisplay progress("Updating PCB with Pin/Net Changes...",
                                     static_cast<int>(SwapSubNets.size()));
            PcbServerChanges changes(server);
            for (TSwapSubNet* s : SwapSubNets) {
                if (s->CurrentNet() != s->BoardNet)
                    undo.Remember(s, s->BoardNet ? s->BoardNet->IPCBNet : nullptr);
                ApplySubNet(s);
                StepProgress();
            }
            for (const TNetMove& move : alsoMove) {
                if (move.Net != move.SubNet->BoardNet)
                    undo.Remember(move.SubNet,
                                  move.SubNet->BoardNet ? move.SubNet->BoardNet->IPCBNet : nullptr);
                move.SubNet->Owner->MoveSubNet(move.SubNet, move.Net);
            }
            changes.Close();
            progress.Close();
            RedrawBoard();
        });
    } catch (...) {
        if (!platform::EndsCommand(std::current_exception()))
            ShowError("Failed to update PCB Document", "Error");
        throw;
    }
}

void TSwapDataSet::HideNetConnections() {
    for (const auto& entry : Nets)
        if (host::IPCB_Net* net = entry.second->IPCBNet) net->HideNetConnects();
}

void TSwapDataSet::RestoreNetConnections() {
    for (const auto& entry : Nets)
        if (host::IPCB_Net* net = entry.second->IPCBNet; net && entry.second->ConnectionsShown)
            net->ShowNetConnects();
    for (const auto& entry : Nets)
        if (host::IPCB_Net* net = entry.second->IPCBNet) net->RebuildNetConnects();
}

void TSwapDataSet::RedrawBoard() {
    if (host::IPCB_Board* board = Board()) board->ViewRedraw();
}

}  // namespace tessaro
