// The manual commands' driver: its project checks and the result line it leaves in the
// message list, judged against independent measurements of the boards before and after.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "plugin/frame/Drivers.h"
#include "plugin/frame/Report.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/model/Optimizer_Data.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

// Total connection length in board units and the number of crossings, as the data set measures a
// board.
struct Measurement {
    double length = 0;
    std::int32_t crossings = 0;
};

// A fresh data set on a board that nobody has touched: what the board's connections measure.
Measurement MeasureFresh(StandInHost& host) {
    // Builds a data set in pin-swap mode straight from the board file, independent of the driver
    // being tested, so its figures can be used to judge the driver's line.
    Measurement m;
    TSwapDataSet dataSet(host.BoardPath(), smPinSwap);
    dataSet.MeasureBoard(m.length, m.crossings);
    return m;
}

// Converts board units to the board's report unit and formats them with three decimals, the way
// the result line shows them. For example, 1e9 units on a metric board gives "2,540.000".
std::string Shown(StandInHost& host, double boardUnits) {
    return FormatNumber(ToReportUnit(boardUnits, BoardReportUnit(&host.Board())), 3);
}

TEST(ManualSwapReport, TheResultLineMeasuresTheBoardBeforeAndAsWritten) {
    Measurement before;
    std::string line;
    hostapp::design::DesignData written;
    {
        StandInHost host("interactive-pins.json");
        before = MeasureFresh(host);
        // Moves U1-1 onto U1-2, then cancels at the next prompt to end the command.
        host.ExpectPadPick("Choose Sub-Net to move", "U1-1")
            .ExpectPadPick("Choose Target Net for Sub-Net U1-1", "U1-2")
            .ExpectCancel("Choose Sub-Net to move");

        ASSERT_TRUE(RunManualSwap(host.BoardPath(), PinSwapCommand));

        ASSERT_EQ(host.Messages().size(), 2u);
        EXPECT_EQ(host.Messages()[1].source, "Pin/Net Swapper");
        line = host.Messages()[1].text;
        written = host.App().Snapshot();
    }
    std::smatch m;
    // Captures, in order: the length verdict, from, to and delta; then the crossing verdict, from,
    // to and delta. The two halves are joined by two carriage returns.
    const std::regex format(
        "Length (Reduced|Increased|\\(No Change\\)) From ([-0-9,.]+) To ([-0-9,.]+) "
        "\\(Delta=([-0-9,.]+)\\) mm \r\rCross-Overs (Reduced|Increased|\\(No Change\\)) From "
        "(-?[0-9]+) To (-?[0-9]+) \\(Delta=(-?[0-9]+)\\)");
    ASSERT_TRUE(std::regex_match(line, m, format)) << line;

    // The written design, opened afresh, measures what the line says.
    StandInHost reopened(std::move(written));
    const Measurement after = MeasureFresh(reopened);
    EXPECT_EQ(m[2].str(), Shown(reopened, before.length));
    EXPECT_EQ(m[3].str(), Shown(reopened, after.length));
    // Delta is before minus after, so a reduction shows as a positive number.
    EXPECT_EQ(m[4].str(), Shown(reopened, before.length - after.length));
    EXPECT_EQ(m[1].str(), LengthVerdict(before.length, after.length));
    EXPECT_EQ(std::stoi(m[6].str()), before.crossings);
    EXPECT_EQ(std::stoi(m[7].str()), after.crossings);
    EXPECT_EQ(std::stoi(m[8].str()), before.crossings - after.crossings);
    EXPECT_EQ(m[5].str(), CrossingVerdict(before.crossings, after.crossings));
    // The board is laid out so that this swap uncrosses U1-1 and U1-2.
    EXPECT_LT(after.length, before.length);
    EXPECT_LT(after.crossings, before.crossings);
}

// An unsaved project stops the run with one error. No prompt is shown, no message is logged and
// nothing is highlighted, and the run returns false.
TEST(ManualSwapReport, AProjectWithUnsavedChangesStopsBeforeAnything) {
    auto design = ReadFixture("interactive-pins.json");
    design.project->saved = false;
    StandInHost host(std::move(design));
    host.ExpectError("Project needs to be saved");

    EXPECT_FALSE(RunManualSwap(host.BoardPath(), PinSwapCommand));

    EXPECT_EQ(host.person.Remaining(), 0u);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(host.Board().Activity().highlightShows, 0);
}

// A stale compilation is rebuilt without a question, so only the cancel is scripted. The single
// message is the result line.
TEST(ManualSwapReport, AStaleCompilationIsCompiledWithoutAsking) {
    auto design = ReadFixture("interactive-pins.json");
    design.project->compiled = false;
    StandInHost host(std::move(design));
    host.ExpectCancel("Choose Sub-Net to move");

    EXPECT_TRUE(RunManualSwap(host.BoardPath(), PinSwapCommand));

    EXPECT_EQ(host.person.Remaining(), 0u);
    EXPECT_EQ(host.Messages().size(), 1u);
}

// The verdicts and units, on the worked figures: 1 000 000 000 board units are 100 inches or
// 2 540 mm.
struct ReportCase {
    bool metric;
    double before, after;
    std::int32_t crossingsBefore, crossingsAfter;
    const char* expected;
    friend void PrintTo(const ReportCase& c, std::ostream* os) {
        *os << (c.metric ? "metric" : "imperial") << " length " << c.before << " to " << c.after
            << " crossings " << c.crossingsBefore << " to " << c.crossingsAfter;
    }
};

class FormatSwapReportCases : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FormatSwapReportCases, FillsTheLine) {
    const ReportCase& c = GetParam();
    auto design = ReadFixture("interactive-pins.json");
    design.board->displayUnit =
        c.metric ? hostapp::design::DisplayUnit::Metric : hostapp::design::DisplayUnit::Imperial;
    StandInHost host(std::move(design));
    EXPECT_EQ(
        FormatSwapReport(c.before, c.after, c.crossingsBefore, c.crossingsAfter, &host.Board()),
        c.expected);
}

// 8e8 units is 2,032 mm, so the delta is 2,540 minus 2,032, which is 508. In imperial, 1.2e9 units
// is 120 inches, giving a delta of 100 minus 120, which is -20, with the verdict Increased.
INSTANTIATE_TEST_SUITE_P(
    Lines, FormatSwapReportCases,
    ::testing::Values(
        ReportCase{true, 1e9, 8e8, 12, 9,
                   "Length Reduced From 2,540.000 To 2,032.000 (Delta=508.000) mm \r\r"
                   "Cross-Overs Reduced From 12 To 9 (Delta=3)"},
        // Shorter connections, one more crossing.
        ReportCase{true, 1e9, 8e8, 3, 4,
                   "Length Reduced From 2,540.000 To 2,032.000 (Delta=508.000) mm \r\r"
                   "Cross-Overs Increased From 3 To 4 (Delta=-1)"},
        ReportCase{false, 1e9, 1.2e9, 5, 5,
                   "Length Increased From 100.000 To 120.000 (Delta=-20.000) inches \r\r"
                   "Cross-Overs (No Change) From 5 To 5 (Delta=0)"},
        ReportCase{false, 0, 0, 0, 0,
                   "Length (No Change) From 0.000 To 0.000 (Delta=0.000) inches \r\r"
                   "Cross-Overs (No Change) From 0 To 0 (Delta=0)"}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
