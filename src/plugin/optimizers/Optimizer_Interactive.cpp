/*
 * The pin swapper and the helpers it shares with the part swappers. Execute loops over two board
 * picks: a sub-net with a pin swap group, then a target that ResolveTarget turns into a sub-net of
 * that same group. SwapPins then exchanges the board nets of the two sub-nets' copper inside one
 * PCB modification bracket, with every touched sub-net recorded in a TBoardNetUndo. Between the
 * picks, the highlight shows first every swappable sub-net and then the sub-nets on the group's
 * candidate nets. CollectCandidateNets must run before HighlightCandidates, because IsCandidateNet
 * reads the list it fills.
 */
#include "plugin/optimizers/Optimizer_Interactive.h"

#include <cinttypes>
#include <cstdio>

#include "plugin/frame/base/Brackets.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/links/CrossProbeMessages.h"
#include "plugin/links/Rt_ConnectedObjectFinder.h"

namespace tessaro {

namespace {

// The source name under which pin swaps appear in the messages panel.
constexpr const char* PinSwapSource = "Pin/Net Swapper";

std::string NetDisplayName(host::IPCB_Net* net) {
    // A missing net is shown as "[No Net]" in logs and messages.
    return net ? N(net->Name()) : std::string("[No Net]");
}

}  // namespace

std::string CandidateNetKey(const host::IPCB_Net* net) {
    // Sixteen hex digits plus the terminating null. Zero padding gives every key the same width.
    char key[17];
    std::snprintf(key, sizeof key, "%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(net));
    return key;
}

void HighlightSubNet(host::IPCB_Board* board, const TSwapSubNet* subNet) {
    for (host::IPCB_Primitive* prim : subNet->Prims) board->HighlightList_Add(prim);
}

void ExchangeBoardNets(TSwapDataSet& data, TBoardNetUndo& undo, TSwapSubNet* a, host::IPCB_Net* na,
                       TSwapSubNet* b, host::IPCB_Net* nb) {
    // Both sub-nets are remembered before either one's copper moves, so the undo can restore both.
    undo.Remember(a, na);
    undo.Remember(b, nb);
    // Both sub-nets leave their old nets before either one joins its new net.
    data.RemovePrimsFromNet(a, na);
    data.RemovePrimsFromNet(b, nb);
    data.AddPrimsToNet(a, nb);
    data.AddPrimsToNet(b, na);
    // A missing net on either side is not refreshed.
    if (na) na->Refresh();
    if (nb) nb->Refresh();
}

void InPcbModification(const std::function<void()>& change) {
    host::IPCB_ServerInterface* server = PCBServer();
    // With no server, nothing is opened and a host error is raised.
    if (!server) throw host::HostError(host::E_UNEXPECTED, "The PCB server is not available");
    PcbServerChanges bracket(server);
    change();
    bracket.Close();
}

TSwapOptimizer_InteractivePins::TSwapOptimizer_InteractivePins(TSwapDataSet* owner)
    : TSwapOptimizer_Abstract(owner) {}

bool TSwapOptimizer_InteractivePins::Execute() {
    TSwapDataSet& data = Data();
    HighlightSwappable();
    TSwapSubNet* a = nullptr;
    // The loop ends when the first pick is declined. After each round, the swappable highlight is
    // shown again.
    while (data.PickSubNet("Choose Sub-Net to move", a)) {
        if (!a || !a->Pin || !a->Pin->PinGroup) {
            // Without a pin swap group there are no candidates to offer and no pin to name.
            ShowError("This sub-net has no swappable pin", "Error");
            // An invalid first pick only shows an error; the loop then asks again.
            continue;
        }
        TSwapGroup* group = a->Pin->PinGroup;
        CollectCandidateNets(group);
        HighlightCandidates(group, a);
        TSwapSubNet* picked = nullptr;
        if (data.PickSubNet("Choose Target Net for Sub-Net " + a->Pin->PinName(), picked) &&
            picked) {
            // A null target means the pick was refused and its error has already been shown.
            if (TSwapSubNet* b = ResolveTarget(picked, group)) SwapPins(a, b);
        }
        HighlightSwappable();
    }
    return true;
}

TSwapSubNet* TSwapOptimizer_InteractivePins::ResolveTarget(TSwapSubNet* picked,
                                                           const TSwapGroup* group) const {
    host::IPCB_Net* net = picked->PrimNet();
    // A pick in the same group is taken as it stands, even when its net is a's own net.
    if (picked->Pin && picked->Pin->PinGroup == group) return picked;
    if (net) {
        // Copper outside the group stands for its net: the group's own sub-net on that net
        // is the one exchanged.
        TSwapSubNet* onNet = FindGroupSubNetOnNet(net, group);
        if (!onNet) ShowError("There is no valid swappable sub-net for this net", "Error");
        return onNet;
    }
    ShowError("Invalid Net for this sub-net", "Error");
    return nullptr;
}

void TSwapOptimizer_InteractivePins::HighlightSwappable() {
    host::IPCB_Board* board = Board();
    WithHighlightFrame(board, [&] {
        for (TSwapSubNet* subNet : Data().SwapSubNets)
            if (subNet->Pin && subNet->Pin->PinGroup) HighlightSubNet(board, subNet);
    });
}

void TSwapOptimizer_InteractivePins::CollectCandidateNets(const TSwapGroup* group) {
    // Cleared first, so only the current group's nets remain.
    CandidateNets.Clear();
    for (TSwapSubNet* subNet : group->SubNets) {
        host::IPCB_Net* net = subNet->PrimNet();
        std::string key = CandidateNetKey(net);
        // Duplicates are dropped by key, so each net appears once; a missing net appears as the
        // all-zero key.
        if (!CandidateNets.Contains(key)) CandidateNets.Add(key, net);
    }
}

bool TSwapOptimizer_InteractivePins::IsCandidateNet(const host::IPCB_Net* net) const {
    return CandidateNets.Contains(CandidateNetKey(net));
}

// The candidates were collected from the group beforehand (CollectCandidateNets).
void TSwapOptimizer_InteractivePins::HighlightCandidates(const TSwapGroup* /*group*/,
                                                         const TSwapSubNet* chosen) {
    host::IPCB_Board* board = Board();
    host::IPCB_Net* chosenNet = chosen->PrimNet();
    WithHighlightFrame(board, [&] {
        // This walks all sub-nets, not only the swappable ones, so any copper on a candidate net
        // lights up.
        for (TSwapSubNet* subNet : Data().SubNets) {
            if (subNet == chosen) continue;
            host::IPCB_Net* net = subNet->PrimNet();
            if (!IsCandidateNet(net)) continue;
            // The chosen pin's own net is no place to move it to.
            if (chosenNet && net == chosenNet) continue;
            HighlightSubNet(board, subNet);
        }
    });
}

TSwapSubNet* TSwapOptimizer_InteractivePins::FindGroupSubNetOnNet(const host::IPCB_Net* net,
                                                                  const TSwapGroup* group) const {
    // The first match in SwapSubNets order is returned.
    for (TSwapSubNet* subNet : Data().SwapSubNets)
        if (subNet->PrimNet() == net && subNet->Pin && subNet->Pin->PinGroup == group)
            return subNet;
    return nullptr;
}

void TSwapOptimizer_InteractivePins::SwapPins(TSwapSubNet* a, TSwapSubNet* b) {
    TSwapDataSet& data = Data();
    // Both pins change or neither does, and only a swap that landed is announced.
    TBoardNetUndo undo;
    undo.Guard([&] {
        host::IPCB_Net* na = nullptr;
        host::IPCB_Net* nb = nullptr;
        InPcbModification([&] {
            // Both nets are read inside the bracket, and the message names them as they were
            // before the exchange.
            na = a->PrimNet();
            nb = b->PrimNet();
            // Both picks on one sub-net: moving its copper out and back in twice would only
            // churn the board, so the board is left as it is.
            if (a == b) return;
            ExchangeBoardNets(data, undo, a, na, b, nb);
        });
        // The message is built once the bracket has closed.
        const std::string text = "Interactive Pin-Swap:" + a->Pin->PinName() + "(" +
                                 NetDisplayName(na) + ")" + " With " + b->Pin->PinName() + "(" +
                                 NetDisplayName(nb) + ")";
        data.Log(text);
        AddInformationMessage(text, data.FileName, PinSwapSource);
    });
}

}  // namespace tessaro
