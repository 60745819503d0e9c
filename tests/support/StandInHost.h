// A design opened in the stand-in host with the plug-in's code talking to it and a person at
// the screen: what the plug-in tests and the benchmarks run on. One at a time: the host owns
// the process-wide platform state (modules, person, client, abort flag) while it is open and
// leaves it as a fresh process has it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostapp/HostApplication.h"
#include "hostapp/board/Board.h"
#include "hostapp/design/DesignData.h"
#include "platform/Person.h"
#include "plugin/model/Optimizer_Data.h"
#include "support/doubles/AgreeingPerson.h"

namespace tessaro::test {

// Who sits at the screen while the host is open.
enum class AtTheScreen {
    Script,            // `person`: every interaction must be scripted
    ScriptAndNotices,  // `person`, letting error, information and warning notices pass
    Unattended,        // agrees to everything, with fixed random numbers so runs compare
};

// A design from tests/fixtures.
hostapp::design::DesignData ReadFixture(const std::string& name);

class StandInHost {
  public:
    explicit StandInHost(hostapp::design::DesignData design, AtTheScreen who = AtTheScreen::Script);
    explicit StandInHost(const std::string& fixture, AtTheScreen who = AtTheScreen::Script);
    ~StandInHost();
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    hostapp::HostApplication& App() { return *app_; }
    hostapp::Board& Board();
    std::string BoardPath() const { return app_->BoardPath(); }
    // The plug-in library of this build, loaded as a user's host loads it (on first use) and
    // unloaded before the host closes: for what only the library's own entries show.
    hostapp::LoadedPlugin& Library();

    host::IPCB_Pad* Pad(const std::string& ref);
    // The net a pad ("U1-5") carries on the board now ("" for none).
    std::string PadNet(const std::string& ref);
    std::vector<std::string> PadNets(const std::vector<std::string>& refs);

    // Where to click: the centre of a pad, or a point given in millimetres.
    platform::BoardPoint PadPoint(const std::string& ref);
    static platform::BoardPoint Millimetres(double x, double y);

    // Picks and errors scripted in order.
    StandInHost& ExpectPadPick(const std::string& prompt, const std::string& ref);
    StandInHost& ExpectCancel(const std::string& prompt);
    StandInHost& ExpectError(const std::string& text);

    const std::vector<hostapp::MessageEntry>& Messages() const { return app_->Messages(); }
    std::vector<std::string> MessageTexts() const;

    // An empty data set for the board.
    std::unique_ptr<TSwapDataSet> NewDataSet(TSwapMode mode);
    // A data set built by Analyze without cost (a question about refused or unmatched pins
    // must be scripted by the test).
    std::unique_ptr<TSwapDataSet> Build(TSwapMode mode, bool* analyzed = nullptr);
    // A pin-swap data set, analysed (with the cost initialised unless buildOnly); throws when
    // the analysis refuses the board.
    std::unique_ptr<TSwapDataSet> Analysed(bool buildOnly = false);

    platform::ScriptedPerson person;

  private:
    AgreeingPerson agreeing_;
    std::unique_ptr<hostapp::HostApplication> app_;
    std::unique_ptr<hostapp::LoadedPlugin> library_;
};

}  // namespace tessaro::test
