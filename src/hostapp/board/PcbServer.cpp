/*
 * Keeps the open boards, and the connections and nets the plug-in creates, each owned by a
 * unique_ptr in a vector, so the raw pointers handed out are borrowed from the server. Boards are
 * keyed by full path, compared without regard to letter case. Most interface methods first pass
 * their own name to CheckFault, which can throw an injected failure before any state changes.
 * Footprint views are reference counted and handed to the caller instead of being kept here.
 */
#include <algorithm>
#include <stdexcept>

#include "hostapp/FaultInjector.h"
#include "hostapp/board/Board.h"
#include "hostapp/board/FootprintView.h"
#include "platform/Platform.h"

namespace hostapp {

PcbServer::PcbServer(FaultInjector* faults) : faults_(faults) {}

PcbServer::~PcbServer() = default;

Board& PcbServer::OpenBoard(const design::BoardData& data, const std::string& fullPath) {
    // The check uses FindBoard's case-free comparison, so "A.PcbDoc" and "a.pcbdoc" count as the
    // same board.
    if (FindBoard(fullPath)) throw std::logic_error("the board " + fullPath + " is already open");
    boards_.push_back(std::make_unique<Board>(data, fullPath, faults_));
    return *boards_.back();
}

void PcbServer::CloseBoard(const std::string& fullPath) {
    // Removes every board on a matching path and destroys it, so pointers from GetPCBBoardByPath
    // become invalid; a path that is not open changes nothing.
    boards_.erase(std::remove_if(boards_.begin(), boards_.end(),
                                 [&](const std::unique_ptr<Board>& board) {
                                     return platform::SameText(board->FullPath(), fullPath);
                                 }),
                  boards_.end());
}

// Paths name files the way the host's file system does: without regard to letter case.
Board* PcbServer::FindBoard(const std::string& fullPath) const {
    for (const auto& board : boards_)
        if (platform::SameText(board->FullPath(), fullPath)) return board.get();
    return nullptr;
}

host::Status PcbServer::QueryInterface(const host::Guid& iid, void** out) {
    if (!out) return host::E_POINTER;
    if (iid == host::IID_IUnknown) {
        *out = static_cast<host::IUnknown*>(this);
        return host::S_OK;
    }
    *out = nullptr;
    return host::E_NOINTERFACE;
}

host::IPCB_Board* PcbServer::GetPCBBoardByPath(const std::u16string& path) {
    CheckFault(faults_, "IPCB_ServerInterface.GetPCBBoardByPath");
    // Returns null when no board with that path is open.
    return FindBoard(platform::Narrow(path));
}

host::IPCB_Connection* PcbServer::CreateConnection() {
    CheckFault(faults_, "IPCB_ServerInterface.CreateConnection");
    // The server owns the connection; the caller gets a borrowed pointer that stays valid while
    // the server holds it.
    connections_.push_back(std::make_unique<Connection>(false, faults_));
    return connections_.back().get();
}

host::IPCB_Net* PcbServer::CreateNet() {
    CheckFault(faults_, "IPCB_ServerInterface.CreateNet");
    nets_.push_back(std::make_unique<Net>(std::string(), faults_));
    return nets_.back().get();
}

void PcbServer::PreProcess() {
    CheckFault(faults_, "IPCB_ServerInterface.PreProcess");
    // Only counts calls; nothing here checks that PreProcess and PostProcess calls are paired.
    ++preProcess_;
}

void PcbServer::PostProcess() {
    CheckFault(faults_, "IPCB_ServerInterface.PostProcess");
    ++postProcess_;
}

host::IPCB_FootprintView* PcbServer::CreateFootprintView() {
    CheckFault(faults_, "IPCB_ServerInterface.CreateFootprintView");
    auto* view = new FootprintView(faults_);
    // This one reference belongs to the caller, and the view is freed when the last reference is
    // released.
    view->AddRef();
    return view;
}

}  // namespace hostapp
