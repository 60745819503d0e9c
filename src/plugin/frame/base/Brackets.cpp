#include "plugin/frame/base/Brackets.h"

#include <utility>

#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"

namespace tessaro {

Bracket::~Bracket() {
    if (!close_) return;
    try {
        close_();
    } catch (...) {
        // Only reached when the block was left by a failure of its own: that one goes on.
    }
}

void Bracket::Close() {
    if (!close_) return;
    // Cleared first: a close that fails is not tried again by the destructor.
    std::function<void()> close = std::exchange(close_, nullptr);
    close();
}

PrimitiveModification::PrimitiveModification(host::IPCB_Primitive* prim, host::IPCB_Board* board) {
    if (board) board->Notify(prim, host::eNoticeBeginModify);
    prim->BeginModify();
    Opened([prim, board] {
        prim->EndModify();
        if (board) board->Notify(prim, host::eNoticeEndModify);
    });
}

PcbServerChanges::PcbServerChanges(host::IPCB_ServerInterface* server) {
    if (!server) return;
    server->PreProcess();
    Opened([server] { server->PostProcess(); });
}

BusyCursor::BusyCursor() {
    BeginBusyCursor();
    Opened(&EndBusyCursor);
}

ProgressDisplay::ProgressDisplay(const std::string& caption, int total) {
    BeginProgress(caption, total);
    Opened(&EndProgress);
}

StatusPhase::StatusPhase() {
    BeginStatusPhase();
    Opened(&EndStatusPhase);
}

}  // namespace tessaro
