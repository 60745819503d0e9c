// The text of "Results From Net/Pin Optimization".
#include <gtest/gtest.h>

#include "plugin/frame/Drivers.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"
#include "support/TwinRuns.h"

namespace tessaro::test {
namespace {

// One report's inputs and its expected text. Lengths are in board units, and seconds is the
// elapsed time.
struct ReportCase {
    const char* name;
    bool metric;
    double lengthBefore, lengthAfter;
    std::int32_t crossingsBefore, crossingsAfter;
    std::int32_t seconds;
    const char* text;
    friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
};

class Report : public ::testing::TestWithParam<ReportCase> {};

// A one-pin board exists only to give FormatOptimizationReport a board whose unit is mm or, after
// Imperial(), inches.
TEST_P(Report, IsFilledFromTheTwoMeasurements) {
    const ReportCase c = GetParam();
    DesignBuilder design;
    design.SwapPin("U1", "1", 0, 0, "A");
    if (!c.metric) design.Imperial();
    StandInHost host(design.Build(), AtTheScreen::ScriptAndNotices);
    EXPECT_EQ(FormatOptimizationReport(c.lengthBefore, c.lengthAfter, c.crossingsBefore,
                                       c.crossingsAfter, &host.Board(), c.seconds),
              c.text);
}

// In these cases 1e9 board units read as 2,540.000 mm or 100.000 inches, and 8e8 as 2,032.000 mm
// or 80.000 inches. Delta is before minus after, so it turns negative when values increase. 70 s
// formats as 00:01:10 and 3661 s as 01:01:01.
INSTANTIATE_TEST_SUITE_P(
    Texts, Report,
    ::testing::Values(
        ReportCase{"worked_example", true, 1e9, 8e8, 12, 9, 70,
                   "Length Reduced From 2,540.000 To 2,032.000 (Delta=508.000) mm \r\r"
                   "Cross-Overs Reduced From 12 To 9 (Delta=3)\r\rElapsed Time: 00:01:10"},
        ReportCase{"imperial", false, 1e9, 8e8, 12, 9, 2,
                   "Length Reduced From 100.000 To 80.000 (Delta=20.000) inches \r\r"
                   "Cross-Overs Reduced From 12 To 9 (Delta=3)\r\rElapsed Time: 00:00:02"},
        ReportCase{"no_change", true, 5e8, 5e8, 4, 4, 3661,
                   "Length (No Change) From 1,270.000 To 1,270.000 (Delta=0.000) mm \r\r"
                   "Cross-Overs (No Change) From 4 To 4 (Delta=0)\r\rElapsed Time: 01:01:01"},
        ReportCase{"increased", true, 8e8, 1e9, 9, 12, 5,
                   "Length Increased From 2,032.000 To 2,540.000 (Delta=-508.000) mm \r\r"
                   "Cross-Overs Increased From 9 To 12 (Delta=-3)\r\rElapsed Time: 00:00:05"}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
