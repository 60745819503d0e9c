// Brackets the plug-in opens on the host and must close however the block that opened them
// is left: a primitive's modification, the PCB server's grouped changes, the busy cursor, the
// progress display and a status-bar phase. Each is an object whose life is the bracket.
//
// The block ends its normal path with Close(): the bracket closes there, and a failure to
// close goes on like any other failure. When the block is left by an exception instead, the
// destructor closes the bracket and keeps quiet about a failure to close: the failure that
// left the block is the one to report.
#pragma once

#include <functional>
#include <string>

#include "host/Pcb.h"

namespace tessaro {

class Bracket {
  public:
    // Any closing action, for ends that are not one of the host brackets below.
    explicit Bracket(std::function<void()> close) : close_(std::move(close)) {}
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;
    ~Bracket();

    // Closes the bracket now; a second call does nothing.
    void Close();

  protected:
    Bracket() = default;
    // Called by a bracket once its opening call went through: a bracket that failed to open
    // has nothing to close.
    void Opened(std::function<void()> close) { close_ = std::move(close); }

  private:
    std::function<void()> close_;
};

// The primitive's BeginModify/EndModify. With a board, the board is told before the
// primitive opens and after it closes.
class PrimitiveModification : public Bracket {
  public:
    explicit PrimitiveModification(host::IPCB_Primitive* prim, host::IPCB_Board* board = nullptr);
};

// The PCB server's PreProcess/PostProcess around grouped changes; nothing without a server.
class PcbServerChanges : public Bracket {
  public:
    explicit PcbServerChanges(host::IPCB_ServerInterface* server);
};

// The host program's busy cursor.
class BusyCursor : public Bracket {
  public:
    BusyCursor();
};

// The host's progress display (BeginProgress/EndProgress).
class ProgressDisplay : public Bracket {
  public:
    ProgressDisplay(const std::string& caption, int total);
};

// A phase of the status bar (its begin-phase and end-phase codes).
class StatusPhase : public Bracket {
  public:
    StatusPhase();
};

}  // namespace tessaro
