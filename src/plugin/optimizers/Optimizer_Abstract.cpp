// The run protocol shared by every optimiser, its bookkeeping and the status line.
#include "plugin/optimizers/Optimizer_Abstract.h"

#include <cstdio>

#include "plugin/frame/base/Messages.h"

namespace tessaro {

namespace {

// SecondsOfDay and SecondsBetween use this to step across midnight.
constexpr std::int32_t SecondsPerDay = 86400;

std::int32_t SecondsOfDay(const platform::TimeOfDay& t) {
    // Seconds since midnight; for example, 13:05:07 gives 13*3600 + 5*60 + 7 = 47107.
    return t.hour * 3600 + t.minute * 60 + t.second;
}

std::string TwoDigits(std::int32_t value) {
    std::string text = std::to_string(value);
    // Only values 0 to 9 get the leading zero; 100 hours and more stay as three or more digits.
    if (value < 10) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

std::string FixedTwo(double value) {
    char text[64];
    // The 64-byte buffer is far larger than two decimals of any status cost need.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::int32_t SecondsBetween(const platform::TimeOfDay& earlier, const platform::TimeOfDay& later) {
    std::int32_t to = SecondsOfDay(later);
    const std::int32_t from = SecondsOfDay(earlier);
    // Only one wrap is undone, so a span of a day or more comes out modulo a day. From 23:59:50 to
    // 00:00:10, `to` becomes 10 + 86400 = 86410 and `from` is 86390, giving 20.
    if (to < from) to += SecondsPerDay;  // the clock passed midnight
    return to - from;
}

std::string FormatElapsed(std::int32_t seconds) {
    // Hours are not wrapped at 24; for example, 3725 seconds gives "01:02:05".
    std::string text = TwoDigits(seconds / 3600);
    text += ':';
    text += TwoDigits(seconds % 3600 / 60);
    text += ':';
    text += TwoDigits(seconds % 60);
    if (text.size() < 8) text.resize(8, ' ');
    return text;
}

TSwapOptimizer_Abstract::TSwapOptimizer_Abstract(TSwapDataSet* owner) : TSwapDataObject(owner) {
    // All three times begin at construction, so a status or stamp before Start reads a defined
    // time.
    StartTime = platform::LocalTime();
    StampTime = StartTime;
    ElapsedTime = StartTime;
}

bool TSwapOptimizer_Abstract::Run() {
    host::IPCB_Board* board = Board();
    // Clearing before and after keeps earlier highlights from showing during the run and leaves
    // none behind it.
    if (board) board->ClearHighlightMask(1);
    Start();
    Execute();
    Finish();
    if (board) board->ClearHighlightMask(1);
    // The value from Execute is dropped; Run reports true whatever happened.
    return true;
}

void TSwapOptimizer_Abstract::Start() {
    StartCost = Data().TotalCost();
    Iterations = 0;
    // Resetting StartTime here makes the elapsed time count from Start rather than from
    // construction.
    StartTime = platform::LocalTime();
}

void TSwapOptimizer_Abstract::Finish() {
    Data().Log("Local Optimization Complete");
    EndCost = Data().TotalCost();
    // EndCost is read after the log line, and the stamp comes last, so the elapsed time covers the
    // whole run.
    StampElapsed();
}

void TSwapOptimizer_Abstract::StampElapsed() {
    StampTime = platform::LocalTime();
    const std::int32_t seconds = SecondsBetween(StartTime, StampTime);
    ElapsedTime = platform::TimeOfDay{static_cast<std::uint16_t>(seconds / 3600),
                                      static_cast<std::uint16_t>(seconds % 3600 / 60),
                                      static_cast<std::uint16_t>(seconds % 60), 0};
    ElapsedText = FormatElapsed(seconds);
    // A run under one second still counts as 1, so ElapsedSeconds is never zero.
    ElapsedSeconds = seconds == 0 ? 1 : seconds;
}

void TSwapOptimizer_Abstract::ShowStatus() {
    const TSwapDataSet& d = Data();
    // Costs are shown in millions with two decimals in status slot 3.
    ShowStatusText(3, " X-Overs:" + std::to_string(d.XOvers) +
                          " ConnectionCost:" + FixedTwo(d.ConnectionCost / 1000000) +
                          " TotalCost:" + FixedTwo(d.TotalCost() / 1000000) +
                          " Iterations:" + std::to_string(Iterations));
}

}  // namespace tessaro
