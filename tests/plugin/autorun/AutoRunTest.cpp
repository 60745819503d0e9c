// "RunAutoTessaro" end to end through the stand-in host: questions, interruption, what is
// written to the board and what the report says about it.
#include <gtest/gtest.h>

#include <regex>

#include "plugin/frame/Drivers.h"
#include "plugin/frame/Report.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/model/Analyze.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/StandInHost.h"
#include "support/TwinRuns.h"

namespace tessaro::test {
namespace {

// These three captions must match the plug-in's dialog captions exactly, because FindDialog
// compares them with ==.
constexpr const char* ReportCaption = "Results From Net/Pin Optimization";
constexpr const char* InterruptedCaption = "Confirm Continue With Net/Pin Assignment";
constexpr const char* IterativeCaption = "Confirm Iterative Optimizer?";

// Returns the first dialog in the person's history with this caption, or null. The pointer refers
// into that history, so it is used only while the host and its person still live.
const platform::Dialog* FindDialog(const platform::ScriptedPerson& person,
                                   const std::string& caption) {
    for (const auto& i : person.History())
        if (i.kind == platform::Interaction::Kind::Dialog && i.dialog.caption == caption)
            return &i.dialog;
    return nullptr;
}

// Reads the nets on pads "U1-1" to "U1-<pins>" in pin order, so two readings can be compared as
// whole vectors.
std::vector<std::string> U1Nets(StandInHost& host, int pins) {
    std::vector<std::string> nets;
    for (int i = 1; i <= pins; ++i) nets.push_back(host.PadNet("U1-" + std::to_string(i)));
    return nets;
}

// Presses Escape once the greedy optimiser has started.
void EscapeDuringGreedy(StandInHost& host) {
    // The callback watches the status codes and posts Escape once the greedy phase reports its
    // start. Escape then raises the abort question, and the scripted Yes below answers it.
    host.App().OnStatus([](int code, const std::string& text) {
        if (code == host::eProgressStart && text == "Local Pin/Net Optimizer...")
            platform::PostMessage(0, platform::WM_KEYDOWN, platform::VK_ESCAPE);
    });
    host.person.ExpectDialog("Confirm", platform::Button::Yes,
                             "Abort Pin/Net Optimization Yes/No?");
}

// The ShuffledFan designs use 60 pins, which the "out of 60 swappable pins" pattern in the
// interrupted-run test relies on.
constexpr int Pins = 60;

// Runs the optimiser and keeps its report and a snapshot of the board. It then reopens that
// snapshot in a fresh host and measures it with TSwapDataSet. The "To" figures in the report must
// equal this separate measurement of what was written.
TEST(AutoRun, ReportsTheBoardAsItWasSaved) {
    std::string report;
    hostapp::design::DesignData saved;
    std::vector<std::string> before, after;
    {
        StandInHost host(ShuffledFan(Pins, 21), AtTheScreen::ScriptAndNotices);
        platform::SetFixedRandomSeed(8);
        before = U1Nets(host, Pins);
        host.person.ExpectDialog(IterativeCaption, platform::Button::Yes);
        EXPECT_TRUE(RunAutoOptimization(host.BoardPath()));
        EXPECT_EQ(host.person.Remaining(), 0u);
        const platform::Dialog* shown = FindDialog(host.person, ReportCaption);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->kind, platform::DialogKind::Information);
        report = shown->text;
        after = U1Nets(host, Pins);
        saved = host.App().Snapshot();
    }
    EXPECT_NE(after, before);
    // The temporary net "PinSwapNet" must not remain among the saved nets.
    for (const std::string& net : saved.board->nets) EXPECT_NE(net, "PinSwapNet");

    StandInHost reopened(std::move(saved), AtTheScreen::ScriptAndNotices);
    TSwapDataSet data(reopened.BoardPath(), smPinSwap);
    double length = 0;
    std::int32_t crossings = 0;
    data.MeasureBoard(length, crossings);
    // The same unit conversion and three-decimal format as the report is used, so the two texts
    // can be compared as strings.
    const std::string lengthText =
        FormatNumber(ToReportUnit(length, BoardReportUnit(&reopened.Board())), 3);

    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(report, m, std::regex(R"(^Length Reduced From [0-9,.]+ To ([0-9,.]+) )")))
        << report;
    EXPECT_EQ(m[1].str(), lengthText);
    ASSERT_TRUE(std::regex_search(report, m, std::regex(R"(Cross-Overs \S+ From \d+ To (\d+) )")))
        << report;
    EXPECT_EQ(m[1].str(), std::to_string(crossings));
}

// Refusing the partial result must return false and show neither the report nor the iterative
// question. The U1 nets must be unchanged and PinSwapNet must be gone. The redraw count must still
// rise and AbortRequested must stay set.
TEST(AutoRun, AbandonedAfterAnInterruptedGreedyRunChangesNothing) {
    StandInHost host(ShuffledFan(Pins, 22), AtTheScreen::ScriptAndNotices);
    const auto before = U1Nets(host, Pins);
    EscapeDuringGreedy(host);
    host.person.ExpectDialog(InterruptedCaption, platform::Button::No,
                             "This phase of the optimization was interrupted.\r\rDo you wish to "
                             "continue with the partial results?");
    const int redraws = host.Board().Activity().redraws;
    EXPECT_FALSE(RunAutoOptimization(host.BoardPath()));
    EXPECT_EQ(host.person.Remaining(), 0u);
    EXPECT_EQ(FindDialog(host.person, ReportCaption), nullptr);
    EXPECT_EQ(FindDialog(host.person, IterativeCaption), nullptr);
    EXPECT_EQ(U1Nets(host, Pins), before);
    EXPECT_GT(host.Board().Activity().redraws, redraws);
    EXPECT_TRUE(AbortRequested);
    EXPECT_EQ(host.Board().FindNet(u"PinSwapNet"), nullptr);
}

// Accepting the partial greedy result leads on to the iterative question. The text of that
// question must name a non-zero number of completed pins out of 60.
TEST(AutoRun, ContinuingAfterAnInterruptionAsksAboutTheIterativeOptimizer) {
    StandInHost host(ShuffledFan(Pins, 23), AtTheScreen::ScriptAndNotices);
    const auto before = U1Nets(host, Pins);
    EscapeDuringGreedy(host);
    host.person.ExpectDialog(InterruptedCaption, platform::Button::Yes);
    host.person.ExpectDialog(IterativeCaption, platform::Button::No);
    EXPECT_TRUE(RunAutoOptimization(host.BoardPath()));
    EXPECT_EQ(host.person.Remaining(), 0u);
    const platform::Dialog* question = FindDialog(host.person, IterativeCaption);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(std::regex_match(
        question->text,
        std::regex("The fast optimizer has completed [1-9][0-9]* out of 60 swappable pins\\. "
                   "\r\rContinue with iterative optimizer")))
        << question->text;
    // The partial greedy result is applied and reported.
    EXPECT_NE(FindDialog(host.person, ReportCaption), nullptr);
    EXPECT_NE(U1Nets(host, Pins), before);
}

// Condenses one seeded run into a single string: the outcome, every U1 net and the report. The
// report is cut before "Elapsed", so timing cannot make two runs differ.
std::string SeededResult() {
    StandInHost host(ShuffledFan(Pins, 24), AtTheScreen::ScriptAndNotices);
    platform::SetFixedRandomSeed(99);
    host.person.ExpectDialog(IterativeCaption, platform::Button::Yes);
    std::string out = RunAutoOptimization(host.BoardPath()) ? "done:" : "abandoned:";
    for (const std::string& net : U1Nets(host, Pins)) out += net + ",";
    const platform::Dialog* report = FindDialog(host.person, ReportCaption);
    if (report) out += report->text.substr(0, report->text.find("Elapsed"));
    return out;
}

// Both runs must finish, reduce the length and give identical strings. With a fixed seed and
// design, anything left to chance in the run would show up here.
TEST(AutoRun, TheSameDesignAndSeedGiveTheSameResult) {
    const auto [first, second] = TwinRuns(SeededResult);
    EXPECT_TRUE(first.starts_with("done:")) << first;
    EXPECT_NE(first.find("Length Reduced"), std::string::npos) << first;
    EXPECT_EQ(first, second);
}

// PinRow(4) connects nothing beyond U1, so the fast optimiser settles no pin. The iterative one
// then runs without the question.
TEST(AutoRun, RunsTheIterativeOptimizerUnaskedWhenTheFastOneSettledNothing) {
    // No net reaches beyond U1: the greedy optimiser finds no pair.
    StandInHost host(PinRow(4), AtTheScreen::ScriptAndNotices);
    // The clock always returns the same time, so the measured time is zero. Only the one-second
    // minimum of each of the two optimisers remains, which gives 00:00:02.
    platform::SetClock([] { return platform::TimeOfDay{12, 0, 0, 0}; });
    EXPECT_TRUE(RunAutoOptimization(host.BoardPath()));
    EXPECT_EQ(FindDialog(host.person, IterativeCaption), nullptr);
    const platform::Dialog* report = FindDialog(host.person, ReportCaption);
    ASSERT_NE(report, nullptr);
    // Each optimiser counts at least one second.
    EXPECT_TRUE(report->text.ends_with("Elapsed Time: 00:00:02")) << report->text;
}

// Only fixed pins are used, so the analysis finds nothing swappable. Its error must be the one and
// only interaction with the person.
TEST(AutoRun, ShowsNoReportWhenTheAnalysisStopsTheRun) {
    // No component allows swapping.
    StandInHost host(
        DesignBuilder().FixedPin("U1", "1", 0, 0, "N1").FixedPin("J1", "1", 0, 25.4, "N1").Build(),
        AtTheScreen::ScriptAndNotices);
    EXPECT_FALSE(RunAutoOptimization(host.BoardPath()));
    const auto& history = host.person.History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].dialog.kind, platform::DialogKind::Error);
    EXPECT_TRUE(history[0].dialog.text.starts_with("No Components have been enabled"));
}

TEST(AutoRun, RefusesABoardOutsideAProject) {
    auto design = ShuffledFan(4, 1);
    // Removing the project makes the run refuse the board before any optimisation starts.
    design.project.reset();
    StandInHost host(std::move(design), AtTheScreen::ScriptAndNotices);
    EXPECT_FALSE(RunAutoOptimization(host.BoardPath()));
    const platform::Dialog* error = FindDialog(host.person, "Error");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text, "Pin/Net Optimization requires that the board is part of a PCB Project");
}

// The fourth call to IPCB_Net.AddPCBObject throws. The HostError must leave the command, and the
// error dialog must be shown. The board's nets must be restored and no report must appear.
TEST(AutoRun, AFailedUpdatePutsTheBoardBackAndReportsNothing) {
    StandInHost host(ShuffledFan(Pins, 25), AtTheScreen::ScriptAndNotices);
    platform::SetFixedRandomSeed(3);
    const auto before = U1Nets(host, Pins);
    host.person.ExpectDialog(IterativeCaption, platform::Button::Yes);
    // The fourth move into a net: three sub-nets of the result have landed by then.
    host.App().Faults().FailOn("IPCB_Net.AddPCBObject", 4);
    EXPECT_THROW(RunAutoOptimization(host.BoardPath()), host::HostError);
    const platform::Dialog* error = FindDialog(host.person, "Error");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text, "Failed to update PCB Document");
    EXPECT_EQ(FindDialog(host.person, ReportCaption), nullptr);
    EXPECT_EQ(U1Nets(host, Pins), before);
    EXPECT_EQ(host.Board().FindNet(u"PinSwapNet"), nullptr);
}

// No answer is scripted for the iterative question, so the scripted person throws
// UnexpectedInteraction from inside the run. The board must come out untouched.
TEST(AutoRun, AQuestionThatEndsTheCommandKeepsNothing) {
    StandInHost host(ShuffledFan(Pins, 26), AtTheScreen::ScriptAndNotices);
    const auto before = U1Nets(host, Pins);
    // Nobody expects the question about the iterative optimiser: it ends the command there.
    EXPECT_THROW(RunAutoOptimization(host.BoardPath()),
                 platform::ScriptedPerson::UnexpectedInteraction);
    EXPECT_EQ(FindDialog(host.person, ReportCaption), nullptr);
    EXPECT_EQ(U1Nets(host, Pins), before);
    EXPECT_EQ(host.Board().FindNet(u"PinSwapNet"), nullptr);
}

}  // namespace
}  // namespace tessaro::test
