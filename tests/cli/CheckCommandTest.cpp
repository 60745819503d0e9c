// `tessaro check` through the built program: the summary of a design, the refusal of a design
// that cannot be read, and the canonical form written back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/CommandFolder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using CheckCommand = CrossedDesignFolder;

TEST_F(CheckCommand, SummarisesTheDesignAndWritesNothingWithoutOutput) {
    const std::vector<std::string> before = FilesLeft();

    const Outcome r = Run({"check", design_.string()});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out),
              (std::vector<std::string>{
                  "documents:           1 schematic, 0 library, 0 free, 1 board, "
                  "in a project",
                  "components:          2 on schematics, 2 on the board",
                  "pins:                4 on schematics, 4 pads",
                  "swap groups:         1 pin, 0 part, 0 pair", "nets:                2",
                  "differential pairs:  0", "devices:             0"}));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(FilesLeft(), before);
}

TEST_F(CheckCommand, CountsTheBundledExample) {
    const Outcome r = Run({"check", ExamplePath("demo.json")});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    // Groups are counted per component: the same id on two components is two groups.
    EXPECT_EQ(lines[3], "swap groups:         4 pin, 2 part, 1 pair");
    EXPECT_EQ(lines[5], "differential pairs:  4");
}

// A fault put into the crossed design, and where the reader must say it is.
struct BadDesign {
    const char* name;
    std::function<void(nlohmann::json&)> spoil;
    const char* path;    // the JSON path named in the message
    const char* reason;  // a part of the reason given
    friend void PrintTo(const BadDesign& c, std::ostream* os) { *os << c.name; }
};

class CheckCommandRefuses : public CheckCommand, public ::testing::WithParamInterface<BadDesign> {};

TEST_P(CheckCommandRefuses, ADesignItCannotReadWithFilePathAndReasonAndWritesNothing) {
    auto json = nlohmann::json::parse(ReadText(design_));
    GetParam().spoil(json);
    std::ofstream(design_, std::ios::trunc) << json.dump();
    const fs::path output = dir_ / "canonical.json";

    const Outcome r = Run({"check", design_.string(), "--output", output.string()});

    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.out, "") << "no summary of a design that was not read";
    EXPECT_EQ(Lines(r.err), (std::vector<std::string>{"tessaro: " + design_.string() + ": " +
                                                      GetParam().path + ": " + GetParam().reason}));
    EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckCommandRefuses,
    ::testing::Values(
        BadDesign{"UnknownKey", [](nlohmann::json& d) { d["board"]["arks"] = d["board"]["arcs"]; },
                  "/board/arks", "unknown key \"arks\""},
        BadDesign{"WrongType",
                  [](nlohmann::json& d) { d["board"]["components"][0]["pads"][1]["at"] = "far"; },
                  "/board/components/0/pads/1/at",
                  "expected an array of two numbers [x, y], found a string"},
        BadDesign{
            "MissingKey",
            [](nlohmann::json& d) { d["schematics"][0]["components"][1].erase("designator"); },
            "/schematics/0/components/1/designator", "required key is missing"}),
    ByPrinted());

TEST_F(CheckCommand, TruncatedJsonIsRefusedWithItsPosition) {
    const std::string text = ReadText(design_);
    std::ofstream(design_, std::ios::trunc) << text.substr(0, text.find("\"schematics\""));

    const Outcome r = Run({"check", design_.string()});

    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.err.rfind("tessaro: " + design_.string() + ": ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("invalid JSON: parse error at line"), std::string::npos) << r.err;
}

// Whatever layout a design file has, `check --output` writes the one form every command
// writes: reading it back and writing it again changes no byte, and it is what `annotate`
// writes for a design whose schematic already agrees with its board.
TEST_F(CheckCommand, WritesTheCanonicalFormEveryCommandWrites) {
    const fs::path compact = dir_ / "compact.json", first = dir_ / "first.json",
                   again = dir_ / "again.json", fromOriginal = dir_ / "original.json",
                   annotated = dir_ / "annotated.json";
    std::ofstream(compact) << nlohmann::json::parse(ReadText(design_)).dump();

    ASSERT_EQ(Run({"check", compact.string(), "--output", first.string()}).exitCode, 0);
    ASSERT_EQ(Run({"check", first.string(), "--output", again.string()}).exitCode, 0);
    ASSERT_EQ(Run({"check", design_.string(), "--output", fromOriginal.string()}).exitCode, 0);
    const Outcome annotate = Run({"annotate", design_.string(), "--output", annotated.string()});
    ASSERT_EQ(annotate.exitCode, 0) << annotate.err;
    EXPECT_EQ(annotate.out, "") << "the crossed design's schematic agrees with its board";

    const std::string canonical = ReadText(first);
    EXPECT_NE(canonical, ReadText(compact)) << "the one-line layout is rewritten";
    EXPECT_EQ(nlohmann::json::parse(canonical), nlohmann::json::parse(ReadText(design_)))
        << "the canonical form carries the same design";
    EXPECT_TRUE(ReadText(again) == canonical);
    EXPECT_TRUE(ReadText(fromOriginal) == canonical);
    EXPECT_TRUE(ReadText(annotated) == canonical);
}

}  // namespace
}  // namespace tessaro::test
