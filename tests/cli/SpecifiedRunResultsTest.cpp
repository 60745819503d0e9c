// The automatic run with a fixed seed writes the same design and the same transcript as the
// code that produced the recorded fingerprints in tests/fixtures/specified-run-results.json.
// The transcript holds the running crossing count and cost every hundred trial moves, so a
// change anywhere in the cost bookkeeping or the optimisers' choices shows up here; the
// design holds every pin's final net.
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>

#include "support/CommandFolder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

// FNV-1a, 64 bits: enough to tell two outputs apart, small enough to keep in a fixture.
std::string Fingerprint(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

// The elapsed time is the wall clock's: the one figure a seed cannot repeat.
std::string WithoutClock(const std::string& transcript) {
    return std::regex_replace(transcript, std::regex(R"(Elapsed Time: \d\d:\d\d:\d\d)"),
                              "Elapsed Time: hh:mm:ss");
}

struct RecordedRun {
    const char* name;     // the entry of the fixture
    const char* example;  // a bundled example, or nullptr for a generated board
    const char* banks;
    const char* pinsPerBank;
    friend void PrintTo(const RecordedRun& r, std::ostream* os) { *os << r.name; }
};

class SpecifiedRunResults : public CommandFolder,
                            public ::testing::WithParamInterface<RecordedRun> {};

TEST_P(SpecifiedRunResults, RepeatTheRecordedDesignAndTranscript) {
    const RecordedRun& c = GetParam();
    const fs::path design = dir_ / "design.json";
    if (c.example) {
        fs::copy_file(ExamplePath(c.example), design);
    } else {
        const Outcome made = Run({"generate", "--banks", c.banks, "--pins-per-bank", c.pinsPerBank,
                                  "--seed", "3", "--output", design.string()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
    }
    const Outcome r =
        Run({"run", "RunAutoTessaro", design.string(), "--yes", "--seed", "7", "--output",
             (dir_ / "out.json").string(), "--transcript", (dir_ / "t.jsonl").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string transcript = WithoutClock(ReadText(dir_ / "t.jsonl"));

    const nlohmann::json recorded =
        nlohmann::json::parse(ReadText(FixturePath("specified-run-results.json")))[c.name];
    ASSERT_TRUE(recorded.is_object()) << "no recorded run " << c.name;
    // The report's lines first: when they differ, they say by how much.
    for (const std::string line : recorded["report"])
        EXPECT_NE(r.err.find(line), std::string::npos) << "missing: " << line << "\n" << r.err;
    EXPECT_EQ(Fingerprint(transcript), recorded["transcript"].get<std::string>());
    EXPECT_EQ(Fingerprint(ReadText(dir_ / "out.json")), recorded["design"].get<std::string>());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SpecifiedRunResults,
    ::testing::Values(RecordedRun{"demo", "demo.json", nullptr, nullptr},
                      RecordedRun{"generated_4_banks_of_50", nullptr, "4", "50"},
                      RecordedRun{"generated_3_banks_of_120", nullptr, "3", "120"}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
