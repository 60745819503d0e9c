/*
 * Opens a design, measures the ratsnest of its board and prints the figures, either as indented
 * JSON or as readable lines. Every length is divided by the board unit's `unitsPer`, so it is
 * shown in the report's unit. The per-group lengths and lower bounds are summed here into totals.
 * A gap is a length minus its lower bound, given both for each group and overall. A design file
 * error is described on `err` and answered with ExitBadArguments.
 */
#include "cli/MeasureCommand.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/DesignErrors.h"
#include "hostapp/HostApplication.h"
#include "hostapp/board/Board.h"
#include "hostapp/design/DesignFile.h"
#include "hostapp/measure/RatsnestMeasure.h"

namespace cli {

namespace {

// Lengths in the unit of the board's report: millimetres on a metric board, else inches.
struct ReportUnit {
    // The unit's name as printed after each length and as the JSON "unit" value.
    const char* name;
    // Board units in one report unit. Inches take 10000 * 1000 = 10,000,000, so millimetres take
    // 10000 / 0.0254 ≈ 393700.8. For example, 787401.6 board units print as 2.000 mm.
    double unitsPer;
};

ReportUnit UnitOf(const hostapp::Board& board) {
    if (board.Unit() == hostapp::design::DisplayUnit::Metric) return {"mm", 10000.0 / 0.0254};
    return {"inches", 10000.0 * 1000.0};
}

// Always three decimals, e.g. 2.5 → "2.500". 64 bytes holds any double printed this way that a
// board length reaches.
std::string Fixed3(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

int MeasureDesign(const MeasureOptions& options, std::ostream& out, std::ostream& err) {
    try {
        auto app = hostapp::HostApplication::Open(options.designPath);
        hostapp::Board* board = app->GetBoard();
        if (!board) {
            err << "tessaro: " << options.designPath << " has no board\n";
            return ExitBadArguments;
        }
        // The measure reads both the live board and the snapshot of the design file.
        const hostapp::RatsnestMeasure m = hostapp::MeasureRatsnest(*board, app->Snapshot());
        const ReportUnit unit = UnitOf(*board);
        // Group totals are summed separately from `m.length`, which covers every connection line,
        // not only those of swap groups.
        double length = 0, bound = 0;
        for (const auto& g : m.groups) {
            length += g.length;
            bound += g.lowerBound;
        }
        if (options.json) {
            // ordered_json keeps the keys in the order they are set here rather than sorting them.
            nlohmann::ordered_json j;
            j["unit"] = unit.name;
            j["lines"] = m.lines;
            j["length"] = m.length / unit.unitsPer;
            j["countedCrossings"] = m.countedCrossings;
            j["properCrossings"] = m.properCrossings;
            j["movableCrossings"] = m.movableCrossings;
            j["groupLength"] = length / unit.unitsPer;
            j["groupLowerBound"] = bound / unit.unitsPer;
            j["groups"] = nlohmann::ordered_json::array();
            for (const auto& g : m.groups)
                j["groups"].push_back({{"component", g.component},
                                       {"id", g.id},
                                       {"pins", g.pins},
                                       {"length", g.length / unit.unitsPer},
                                       {"lowerBound", g.lowerBound / unit.unitsPer},
                                       {"gap", (g.length - g.lowerBound) / unit.unitsPer}});
            // dump(2) indents by two spaces. The JSON path returns at once, so the text report is
            // never printed with it.
            out << j.dump(2) << "\n";
            return ExitRan;
        }
        const std::string u = std::string(" ") + unit.name;
        out << "Connection lines: " << m.lines << "\n"
            << "Length: " << Fixed3(m.length / unit.unitsPer) << u << "\n"
            << "Cross-Overs (as the report counts them): " << m.countedCrossings << "\n"
            << "Proper crossings: " << m.properCrossings << "\n"
            << "Proper crossings a pin swap may move: " << m.movableCrossings << "\n"
            << "Pin swap groups: " << m.groups.size() << ", length "
            << Fixed3(length / unit.unitsPer) << u << ", lower bound "
            << Fixed3(bound / unit.unitsPer) << u << ", gap "
            << Fixed3((length - bound) / unit.unitsPer) << u << "\n";
        for (const auto& g : m.groups)
            out << "  " << g.component << " group " << g.id << ": " << g.pins << " pins, length "
                << Fixed3(g.length / unit.unitsPer) << u << ", lower bound "
                << Fixed3(g.lowerBound / unit.unitsPer) << u << ", gap "
                << Fixed3((g.length - g.lowerBound) / unit.unitsPer) << u << "\n";
    } catch (const hostapp::design::DesignFileError& e) {
        // Opening or reading the design is the only source of DesignFileError here, so it counts
        // as a bad argument.
        err << DescribeDesignError(e, options.designPath) << "\n";
        return ExitBadArguments;
    }
    return ExitRan;
}

}  // namespace cli
