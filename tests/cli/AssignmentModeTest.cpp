// `tessaro measure` on a hand-made design with known figures, and the assignment mode of the
// automatic run judged by it: the program run as a user runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class AssignmentModeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tessaro-assign-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        design_ = (fs::path(TESSARO_SOURCE_DIR) / "tests/cli/fixtures/two-crossed.json").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program; its standard output.
    std::string Tessaro(const std::string& args) {
        const std::string command = std::string(TESSARO_BIN_DIR) + "/tessaro " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << command << "\n" << out;
        return out;
    }
    nlohmann::json Measure(const std::string& design) {
        return nlohmann::json::parse(Tessaro("measure " + design + " --json"));
    }
    std::string RunAssignment(const std::string& output, int seed) {
        return Tessaro("run RunAutoTessaro " + design_ + " --yes --seed " + std::to_string(seed) +
                       " --parameters Optimizer=Assignment --options " +
                       (dir_ / "options.json").string() + " --output " + output + " --transcript " +
                       output + ".jsonl");
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    std::string design_;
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
    ASSERT_EQ(m["groups"].size(), 1u);
    const nlohmann::json& g = m["groups"][0];
    EXPECT_EQ(g["component"], "U1");
    EXPECT_EQ(g["pins"], 2);
    EXPECT_NEAR(g["lowerBound"].get<double>(), 20.0, 1e-6);
    EXPECT_NEAR(g["gap"].get<double>(), 2 * std::sqrt(104.0) - 20.0, 1e-5);
    const std::string text = Tessaro("measure " + design_);
    EXPECT_NE(text.find("Length: 20.396 mm"), std::string::npos) << text;
    EXPECT_NE(text.find("Proper crossings: 1"), std::string::npos) << text;
}

TEST_F(AssignmentModeTest, AssignmentRunReachesTheBoundWithoutCrossingsAndRepeats) {
    const std::string first = (dir_ / "first.json").string();
    const std::string again = (dir_ / "again.json").string();
    RunAssignment(first, 5);
    const std::string transcript = Read(first + ".jsonl");
    EXPECT_NE(transcript.find(" To 0 (Delta="), std::string::npos) << transcript;
    const nlohmann::json after = Measure(first);
    EXPECT_NEAR(after["length"].get<double>(), 20.0, 1e-6);
    EXPECT_EQ(after["properCrossings"], 0);
    EXPECT_EQ(after["countedCrossings"], 0);
    EXPECT_NEAR(after["groups"][0]["gap"].get<double>(), 0.0, 1e-9);
    RunAssignment(again, 5);
    EXPECT_EQ(Read(first), Read(again));
}

}  // namespace
