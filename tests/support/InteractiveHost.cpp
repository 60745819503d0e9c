#include "support/InteractiveHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "hostapp/design/DesignFile.h"
#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"

namespace tessaro::testing {

// The fixture name is joined to the TESSARO_FIXTURE_DIR folder with "/".
hostapp::design::DesignData ReadFixture(const std::string& name) {
    return hostapp::design::ReadDesignFile(std::string(TESSARO_FIXTURE_DIR) + "/" + name);
}

InteractiveHost::InteractiveHost(const std::string& fixture)
    : InteractiveHost(ReadFixture(fixture)) {}

InteractiveHost::InteractiveHost(hostapp::design::DesignData design) {
    // Resetting first keeps modules, person and client left by an earlier test from reaching this
    // one.
    platform::ResetPlatform();
    app_ = std::make_unique<hostapp::HostApplication>(std::move(design),
                                                      ::testing::TempDir() + "interactive");
    SetClient(app_->Client());
    platform::SetCurrentPerson(&person);
}

InteractiveHost::~InteractiveHost() {
    // Person and client are cleared before the application is destroyed, then the platform is
    // reset once more for the next test.
    platform::SetCurrentPerson(nullptr);
    SetClient(nullptr);
    app_.reset();
    platform::ResetPlatform();
}

hostapp::Board& InteractiveHost::Board() {
    hostapp::Board* board = app_->GetBoard();
    // A missing board or pad throws std::logic_error rather than handing back nullptr, so a wrong
    // fixture fails loudly.
    if (!board) throw std::logic_error("the fixture has no board");
    return *board;
}

host::IPCB_Pad* InteractiveHost::Pad(const std::string& ref) {
    host::IPCB_Pad* pad = Board().FindPadByRef(ref);
    if (!pad) throw std::logic_error("no pad " + ref + " in the fixture");
    return pad;
}

platform::BoardPoint InteractiveHost::PadPoint(const std::string& ref) {
    host::IPCB_Pad* pad = Pad(ref);
    // The click point is the pad's own X and Y.
    return {pad->X(), pad->Y()};
}

platform::BoardPoint InteractiveHost::Millimetres(double x, double y) {
    using hostapp::design::ToInternal;
    using hostapp::design::Unit;
    // Each coordinate is converted separately from millimetres to internal units.
    return {ToInternal(x, Unit::Millimetre), ToInternal(y, Unit::Millimetre)};
}

std::string InteractiveHost::PadNet(const std::string& ref) {
    host::IPCB_Net* net = Pad(ref)->Net();
    return net ? platform::Narrow(net->Name()) : std::string();
}

// Results follow the order of refs, with "" for a pad without a net.
std::vector<std::string> InteractiveHost::PadNets(const std::vector<std::string>& refs) {
    std::vector<std::string> nets;
    for (const std::string& ref : refs) nets.push_back(PadNet(ref));
    return nets;
}

InteractiveHost& InteractiveHost::ExpectPadPick(const std::string& prompt, const std::string& ref) {
    person.ExpectPick(prompt, PadPoint(ref));
    return *this;
}

InteractiveHost& InteractiveHost::ExpectCancel(const std::string& prompt) {
    // An empty point stands for the person cancelling the pick.
    person.ExpectPick(prompt, std::nullopt);
    return *this;
}

InteractiveHost& InteractiveHost::ExpectError(const std::string& text) {
    // Expects an "Error" dialog showing text, answered with OK.
    person.ExpectDialog("Error", platform::Button::OK, text);
    return *this;
}

std::vector<std::string> InteractiveHost::MessageTexts() const {
    std::vector<std::string> texts;
    for (const hostapp::MessageEntry& entry : Messages()) texts.push_back(entry.text);
    return texts;
}

}  // namespace tessaro::testing
