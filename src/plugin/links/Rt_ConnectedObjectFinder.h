// The copper connected to a pad, and the entries the plug-in puts into the host's message
// list (information, and errors that cross-probe to a schematic pin or a PCB pad).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/Pcb.h"
#include "host/Workspace.h"

namespace tessaro {

// Breadth-first search over touching copper from a seed pad. Crosses layers only through
// multi-layer objects, and never through net-tie components.
class TConnectedObjectFinder {
  public:
    TConnectedObjectFinder(host::IPCB_Board* board, host::ObjectSet objectKinds,
                           std::vector<host::IPCB_Primitive*>& found, host::IPCB_Pad* seed);
    void Search();
    void AddFound(host::IPCB_Primitive* object);

    host::IPCB_Board* Board;
    std::deque<host::IPCB_Primitive*> Queue;
    std::vector<host::IPCB_Primitive*>& Found;
    host::ObjectSet ObjectKinds;
};

}  // namespace tessaro
