/*
 * Builds the one-line summary shown after a manual swap. It compares board length and crossing
 * counts before and after, names each change as Reduced, Increased or No Change, and gives lengths
 * in inches, or in millimetres on a metric board. FormatSwapReport simply passes its values to
 * FormatLengthAndCrossings.
 */
#include "plugin/frame/Report.h"

#include "plugin/frame/base/Messages.h"

namespace tessaro {

const char* LengthVerdict(double before, double after) {
    // An exact comparison: any difference in the doubles, however small, counts as a change.
    if (before > after) return "Reduced";
    if (before == after) return "(No Change)";
    return "Increased";
}

const char* CrossingVerdict(std::int32_t before, std::int32_t after) {
    if (after < before) return "Reduced";
    if (after > before) return "Increased";
    return "(No Change)";
}

ReportUnit BoardReportUnit(host::IPCB_Board* board) {
    // A null board reports in inches.
    if (board && board->GetDisplayUnit() == host::eMetric) return {"mm", 25.4};
    return {"inches", 1.0};
}

double ToReportUnit(double boardUnits, const ReportUnit& unit) {
    // Board units to mils to inches, then to millimetres on a metric board; the long double
    // keeps the rounding of the three decimals shown stable.
    long double value = static_cast<long double>(boardUnits) * unit.factor;
    // Example: 2540000 board units on a metric board, times 25.4, is 64516000; divided by 10000000
    // that gives 6.4516, shown as 6.452 mm.
    value = value / 10000.0L / 1000.0L;
    return static_cast<double>(value);
}

std::string FormatLengthAndCrossings(double lengthBefore, double lengthAfter,
                                     std::int32_t crossingsBefore, std::int32_t crossingsAfter,
                                     host::IPCB_Board* board) {
    const ReportUnit unit = BoardReportUnit(board);
    std::string text = "Length ";
    text += LengthVerdict(lengthBefore, lengthAfter);
    text += " From " + FormatNumber(ToReportUnit(lengthBefore, unit), 3);
    text += " To " + FormatNumber(ToReportUnit(lengthAfter, unit), 3);
    // Delta is before minus after, so a reduction shows as a positive number.
    text += " (Delta=" + FormatNumber(ToReportUnit(lengthBefore - lengthAfter, unit), 3) + ") ";
    text += unit.text;
    text += " \r\rCross-Overs ";
    text += CrossingVerdict(crossingsBefore, crossingsAfter);
    text += " From " + std::to_string(crossingsBefore);
    text += " To " + std::to_string(crossingsAfter);
    text +=
        " (Delta=" + std::to_string(static_cast<std::int64_t>(crossingsBefore) - crossingsAfter) +
        ")";
    return text;
}

std::string FormatSwapReport(double lengthBefore, double lengthAfter, std::int32_t crossingsBefore,
                             std::int32_t crossingsAfter, host::IPCB_Board* board) {
    return FormatLengthAndCrossings(lengthBefore, lengthAfter, crossingsBefore, crossingsAfter,
                                    board);
}

}  // namespace tessaro
