// The same design, seed and command give the same result: `tessaro run` twice on the bundled
// example, from files named differently and with environments of different sizes, writes
// the same design and the same transcript.
#include <regex>
#include <string>
#include <vector>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

using RepeatableRun = CommandFolder;

struct RunFiles {
    fs::path design, output, transcript;
};

TEST_F(RepeatableRun, TheSameSeedGivesTheSameDesignAndTranscriptWhateverThePaths) {
    const fs::path example = fs::path(TESSARO_SOURCE_DIR) / "examples/demo.json";
    const std::string longName(120, 'n');
    const RunFiles runs[] = {
        {dir_ / "d.json", dir_ / "o.json", dir_ / "t.jsonl"},
        {dir_ / (longName + "-design.json"), dir_ / (longName + "-optimised.json"),
         dir_ / (longName + "-transcript.jsonl")},
    };
    const std::vector<std::string> environments[] = {
        {}, {"TESSARO_UNRELATED=" + std::string(20000, 'e')}};

    std::string designs[2], transcripts[2];
    for (int i = 0; i < 2; ++i) {
        fs::copy_file(example, runs[i].design);
        const Outcome r =
            Run({"run", "RunAutoTessaro", runs[i].design.string(), "--yes", "--seed", "7",
                 "--output", runs[i].output.string(), "--transcript", runs[i].transcript.string()},
                {environments[i]});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        designs[i] = ReadText(runs[i].output);
        // The elapsed time is the wall clock's: the one figure a seed cannot repeat.
        transcripts[i] = std::regex_replace(ReadText(runs[i].transcript),
                                            std::regex(R"(Elapsed Time: \d\d:\d\d:\d\d)"),
                                            "Elapsed Time: hh:mm:ss");
    }
    ASSERT_FALSE(designs[0].empty());
    ASSERT_NE(transcripts[0].find("Results From Net/Pin Optimization"), std::string::npos);
    EXPECT_TRUE(designs[0] == designs[1]) << "the two runs wrote different designs";
    EXPECT_TRUE(transcripts[0] == transcripts[1]) << "the two runs wrote different transcripts";
}

}  // namespace
}  // namespace tessaro::test
