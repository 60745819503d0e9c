// Moves of copper between host nets that land together or not at all. Whoever moves the
// copper of sub-nets names each sub-net here, with the host net its copper carries, before
// touching it; when anything in the change fails, every named sub-net's copper goes back on
// that net, so the board never keeps half an exchange (a short on one net, an open on
// another, or copper on no net).
#pragma once

#include <vector>

#include "host/Pcb.h"
#include "platform/Platform.h"

namespace tessaro {

class TSwapNet;
class TSwapSubNet;

class TBoardNetUndo {
  public:
    // `before` is the host net the sub-net's copper carries now (nullptr: none). The model's
    // record of it (BoardNet) is kept too and put back with it.
    void Remember(TSwapSubNet* subNet, host::IPCB_Net* before);

    // Runs `change`; when it fails, the remembered copper goes back before the failure goes
    // on. The command or the process ending is no failure of the change: it passes as it is.
    template <class Change>
    void Guard(Change&& change) {
        try {
            change();
        } catch (...) {
            if (platform::EndsCommand(std::current_exception())) throw;
            Restore();
            throw;
        }
    }

  private:
    // Latest first, inside a PCB server bracket of its own, as far as the board lets it: a
    // primitive that cannot be put back does not keep the others from going back.
    void Restore() const;

    struct Entry {
        TSwapSubNet* subNet;
        host::IPCB_Net* before;
        TSwapNet* boardNet;
    };
    std::vector<Entry> entries_;
};

}  // namespace tessaro
