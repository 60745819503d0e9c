/*
 * Opens a design in a HostApplication under the test temporary directory, points the plug-in's
 * client at it and installs a person at the screen. The agreeing double with a fixed random seed
 * is used when unattended, and the scripted person otherwise. The destructor undoes this in
 * reverse order, unloading the library before the application, then clears the abort flag and
 * resets the platform. The remaining methods look pads up by reference, script picks and errors,
 * and build swap data sets over the board.
 */
#include "support/StandInHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "hostapp/design/DesignFile.h"
#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/Analyze.h"
#include "support/DesignBuilder.h"

namespace tessaro::test {

hostapp::design::DesignData ReadFixture(const std::string& name) {
    return hostapp::design::ReadDesignFile(std::string(TESSARO_FIXTURE_DIR) + "/" + name);
}

StandInHost::StandInHost(hostapp::design::DesignData design, AtTheScreen who) {
    // The reset comes first, so platform state or an abort request left by an earlier test does
    // not reach this one.
    platform::ResetPlatform();
    AbortRequested = false;
    app_ = std::make_unique<hostapp::HostApplication>(std::move(design),
                                                      ::testing::TempDir() + "host");
    SetClient(app_->Client());
    if (who == AtTheScreen::Unattended) {
        platform::SetCurrentPerson(&agreeing_);
        // Seed 1 makes two unattended runs draw the same random numbers.
        platform::SetFixedRandomSeed(1);
    } else {
        person.AllowUnscriptedNotices(who == AtTheScreen::ScriptAndNotices);
        platform::SetCurrentPerson(&person);
    }
}

StandInHost::StandInHost(const std::string& fixture, AtTheScreen who)
    : StandInHost(ReadFixture(fixture), who) {}

StandInHost::~StandInHost() {
    // The person and the client are detached before the objects they point to are destroyed.
    platform::SetCurrentPerson(nullptr);
    SetClient(nullptr);
    // The library was loaded through the application, so it goes first.
    library_.reset();
    app_.reset();
    AbortRequested = false;
    platform::ResetPlatform();
}

hostapp::Board& StandInHost::Board() {
    hostapp::Board* board = app_->GetBoard();
    if (!board) throw std::logic_error("the design has no board");
    return *board;
}

hostapp::LoadedPlugin& StandInHost::Library() {
    // Loaded on the first call only; later calls return the cached plug-in.
    if (!library_) library_ = app_->LoadPlugin(std::string(TESSARO_BIN_DIR) + "/libtessaro.so");
    return *library_;
}

host::IPCB_Pad* StandInHost::Pad(const std::string& ref) {
    host::IPCB_Pad* pad = Board().FindPadByRef(ref);
    if (!pad) throw std::logic_error("no pad " + ref + " on the board");
    return pad;
}

std::string StandInHost::PadNet(const std::string& ref) {
    host::IPCB_Net* net = Pad(ref)->Net();
    // A pad without a net gives the empty string.
    return net ? platform::Narrow(net->Name()) : std::string();
}

std::vector<std::string> StandInHost::PadNets(const std::vector<std::string>& refs) {
    std::vector<std::string> nets;
    for (const std::string& ref : refs) nets.push_back(PadNet(ref));
    return nets;
}

platform::BoardPoint StandInHost::PadPoint(const std::string& ref) {
    host::IPCB_Pad* pad = Pad(ref);
    return {pad->X(), pad->Y()};
}

platform::BoardPoint StandInHost::Millimetres(double x, double y) {
    return {Mm(x), Mm(y)};
}

StandInHost& StandInHost::ExpectPadPick(const std::string& prompt, const std::string& ref) {
    person.ExpectPick(prompt, PadPoint(ref));
    return *this;
}

StandInHost& StandInHost::ExpectCancel(const std::string& prompt) {
    // A cancelled pick is scripted as a pick with no point.
    person.ExpectPick(prompt, std::nullopt);
    return *this;
}

StandInHost& StandInHost::ExpectError(const std::string& text) {
    person.ExpectDialog("Error", platform::Button::OK, text);
    return *this;
}

std::vector<std::string> StandInHost::MessageTexts() const {
    std::vector<std::string> texts;
    for (const hostapp::MessageEntry& entry : Messages()) texts.push_back(entry.text);
    return texts;
}

std::unique_ptr<TSwapDataSet> StandInHost::NewDataSet(TSwapMode mode) {
    return std::make_unique<TSwapDataSet>(BoardPath(), mode);
}

std::unique_ptr<TSwapDataSet> StandInHost::Build(TSwapMode mode, bool* analyzed) {
    auto dataSet = NewDataSet(mode);
    // Unlike Analysed, this does not throw when the analysis refuses: the result only goes to
    // `analyzed` when the caller passes a pointer.
    const bool result = Analyze(*dataSet, "", true);
    if (analyzed) *analyzed = result;
    return dataSet;
}

std::unique_ptr<TSwapDataSet> StandInHost::Analysed(bool buildOnly) {
    auto dataSet = NewDataSet(smPinSwap);
    if (!Analyze(*dataSet, "", buildOnly)) throw std::logic_error("the analysis refused the board");
    return dataSet;
}

}  // namespace tessaro::test
