// Entries of the host's message list: information lines, and errors that cross-probe to the
// schematic pin or the PCB pad concerned.
#pragma once

#include <string>

#include "host/Pcb.h"
#include "host/Workspace.h"

namespace tessaro {

void AddInformationMessage(const std::string& text, const std::string& documentPath,
                           const std::string& source);
void AddSchCrossProbeError(const std::string& text, const std::string& documentPath,
                           const std::string& objectKind, const std::string& primaryId);
void AddPcbCrossProbeError(const std::string& text, const std::string& documentPath,
                           const std::string& kind, const std::string& id);
void ReportUnswappableSchPin(host::INetItem* schPin);
void ReportUnmatchedPad(const std::string& boardPath, host::IPCB_Pad* pad,
                        host::IPCB_Component* component);

}  // namespace tessaro
