// `tessaro run` with the form-driving options, as a user runs it: a script that cannot be read,
// a pictures folder that cannot be made, and --force for a command its check hides.
#include <gtest/gtest.h>

#include <fstream>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

using FormDrivingCommandTest = CrossedDesignFolder;

TEST_F(FormDrivingCommandTest, AMissingScriptExitsWithTwoBeforeAnythingRuns) {
    const fs::path transcript = dir_ / "t.jsonl";
    Outcome r =
        Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--act", "press OK", "--script",
             (dir_ / "nowhere.txt").string(), "--transcript", transcript.string()});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("tessaro: --script " + (dir_ / "nowhere.txt").string() + ": no such file"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(transcript)) << "nothing ran";
}

TEST_F(FormDrivingCommandTest, APicturesFolderThatCannotBeMadeExitsWithTwo) {
    std::ofstream(dir_ / "taken") << "a file";
    Outcome r = Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--form-svg",
                     (dir_ / "taken" / "pictures").string()});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("--form-svg"), std::string::npos) << r.err;
}

TEST_F(FormDrivingCommandTest, ForceRunsACommandItsCheckHides) {
    // From a sheet with no component under the context, the configuration is not offered.
    nlohmann::json design = nlohmann::json::parse(ReadText(design_.string()));
    design["schematics"][0]["components"] = nlohmann::json::array();
    std::ofstream(design_, std::ios::binary | std::ios::trunc) << design.dump(2);
    const std::vector<std::string> hidden{
        "run",         "ConfigureTessaro", design_.string(),       "--document",
        "crossed.sch", "--parameters",     "ContextSensitive=True"};
    Outcome refused = Run(hidden);
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_NE(refused.err.find("is not offered"), std::string::npos) << refused.err;

    std::vector<std::string> forced = hidden;
    forced.push_back("--force");
    Outcome ran = Run(forced);
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_EQ(ran.err.find("is not offered"), std::string::npos) << ran.err;
}

}  // namespace
}  // namespace tessaro::test
