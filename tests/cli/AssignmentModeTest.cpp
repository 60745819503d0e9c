// `tessaro measure` on a hand-made design with known figures, and the assignment mode of the
// automatic run judged by it: the program run as a user runs it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

class AssignmentModeTest : public CrossedDesignFolder {
  protected:
    // Runs the program, which must succeed; what it printed on standard output.
    std::string Tessaro(std::vector<std::string> args) {
        const Outcome r = Run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
    nlohmann::json Measure(const fs::path& design) {
        return nlohmann::json::parse(Tessaro({"measure", design.string(), "--json"}));
    }
    // The example run with `extra` arguments; the figures of its report.
    Figures RunExample(const fs::path& output, std::vector<std::string> extra) {
        std::vector<std::string> args{"run",
                                      "RunAutoTessaro",
                                      ExamplePath("demo.json"),
                                      "--yes",
                                      "--seed",
                                      "1",
                                      "--output",
                                      output.string(),
                                      "--transcript",
                                      output.string() + ".jsonl"};
        args.insert(args.end(), extra.begin(), extra.end());
        Tessaro(args);
        return ReportFigures(output.string() + ".jsonl");
    }
    void RunAssignment(const fs::path& output, int seed) {
        Tessaro({"run", "RunAutoTessaro", design_.string(), "--yes", "--seed", std::to_string(seed),
                 "--parameters", "Optimizer=Assignment", "--output", output.string(),
                 "--transcript", output.string() + ".jsonl"});
    }
};

// U1-1 at (0, 0) carries A, whose other end is at (2, 10); U1-2 at (2, 0) carries B, whose
// other end is at (0, 10): two lines of sqrt(104) mm that cross once, against 2 x 10 mm.
TEST_F(AssignmentModeTest, MeasureGivesTheKnownFiguresOfACrossedPair) {
    const nlohmann::json m = Measure(design_);
    EXPECT_EQ(m["unit"], "mm");
    EXPECT_EQ(m["lines"], 2);
    EXPECT_NEAR(m["length"].get<double>(), 2 * std::sqrt(104.0), 1e-5);
    EXPECT_EQ(m["countedCrossings"], 1);
    EXPECT_EQ(m["properCrossings"], 1);
    EXPECT_EQ(m["movableCrossings"], 1);
    ASSERT_EQ(m["groups"].size(), 1u);
    const nlohmann::json& g = m["groups"][0];
    EXPECT_EQ(g["component"], "U1");
    EXPECT_EQ(g["pins"], 2);
    EXPECT_NEAR(g["lowerBound"].get<double>(), 20.0, 1e-6);
    EXPECT_NEAR(g["gap"].get<double>(), 2 * std::sqrt(104.0) - 20.0, 1e-5);
    const std::string text = Tessaro({"measure", design_.string()});
    EXPECT_NE(text.find("Length: 20.396 mm"), std::string::npos) << text;
    EXPECT_NE(text.find("Proper crossings: 1"), std::string::npos) << text;
}

// With pin swapping off on U1 no swap can move either line: the crossing stays, none movable.
TEST_F(AssignmentModeTest, CrossingsOfLinesNoGroupMovesAreNotMovable) {
    nlohmann::json design = nlohmann::json::parse(ReadText(design_.string()));
    for (auto& component : design.at("board").at("components"))
        if (component.at("designator") == "U1") component["pinSwap"] = false;
    const fs::path fixed = dir_ / "fixed.json";
    std::ofstream(fixed) << design.dump(2);
    const nlohmann::json m = Measure(fixed);
    EXPECT_EQ(m["properCrossings"], 1);
    EXPECT_EQ(m["movableCrossings"], 0);
    EXPECT_TRUE(m["groups"].empty());
    EXPECT_NE(Tessaro({"measure", fixed.string()}).find("Proper crossings a pin swap may move: 0"),
              std::string::npos);
}

TEST_F(AssignmentModeTest, AssignmentRunReachesTheBoundWithoutCrossingsAndRepeats) {
    const fs::path first = dir_ / "first.json", again = dir_ / "again.json";
    RunAssignment(first, 5);
    const std::string transcript = ReadText(first.string() + ".jsonl");
    EXPECT_NE(transcript.find(" To 0 (Delta="), std::string::npos) << transcript;
    const nlohmann::json after = Measure(first);
    EXPECT_NEAR(after["length"].get<double>(), 20.0, 1e-6);
    EXPECT_EQ(after["properCrossings"], 0);
    EXPECT_EQ(after["countedCrossings"], 0);
    EXPECT_NEAR(after["groups"][0]["gap"].get<double>(), 0.0, 1e-9);
    RunAssignment(again, 5);
    EXPECT_EQ(ReadText(first), ReadText(again));
}

// The report's "10,193.868" as a number.
double ReportLength(std::string text) {
    std::erase(text, ',');
    return std::stod(text);
}

// On the bundled example the assignment mode beats the default run on both figures the report
// shows, and `tessaro measure` of each output agrees with its report's "after" figures.
TEST_F(AssignmentModeTest, OnTheExampleBeatsTheDefaultRunAndMeasureAgreesWithBothReports) {
    const fs::path plain = dir_ / "default.json", assigned = dir_ / "assignment.json";
    const Figures byDefault = RunExample(plain, {});
    const Figures byAssignment = RunExample(assigned, {"--parameters", "Optimizer=Assignment"});
    ASSERT_EQ(byDefault.lengthFrom, byAssignment.lengthFrom) << "both start from one board";
    EXPECT_LT(ReportLength(byAssignment.lengthTo), ReportLength(byDefault.lengthTo));
    EXPECT_LT(std::stoi(byAssignment.crossingsTo), std::stoi(byDefault.crossingsTo));
    for (const auto& [output, report] : {std::pair{plain, byDefault}, {assigned, byAssignment}}) {
        const nlohmann::json m = Measure(output);
        // The report rounds to the micrometre.
        EXPECT_NEAR(m["length"].get<double>(), ReportLength(report.lengthTo), 0.0005) << output;
        EXPECT_EQ(m["countedCrossings"].get<int>(), std::stoi(report.crossingsTo)) << output;
    }
}

// The crossing step removes proper crossings from the length optimum, and pays for them with at
// most a bounded share of the groups' length.
TEST_F(AssignmentModeTest, OnTheExampleTheCrossingStepLeavesFewerCrossingsNearTheBound) {
    const fs::path alone = dir_ / "alone.json", both = dir_ / "both.json";
    RunExample(alone, {"--parameters", "Optimizer=Assignment", "--answer",
                       "Confirm Iterative Optimizer?=No"});
    RunExample(both, {"--parameters", "Optimizer=Assignment"});
    const nlohmann::json lengthStep = Measure(alone), crossingStep = Measure(both);
    EXPECT_LT(crossingStep["properCrossings"].get<int>(), lengthStep["properCrossings"].get<int>());
    const double bound = crossingStep["groupLowerBound"].get<double>();
    // The plug-in reaches copper at its hot spots, the measure at every anchor: a hair apart.
    EXPECT_LE(lengthStep["groupLength"].get<double>(), bound * 1.0001);
    EXPECT_LE(crossingStep["groupLength"].get<double>(), bound * 1.005);
}

}  // namespace
}  // namespace tessaro::test
