/*
 * Tests reading and writing the swap file, a JSON document of format tessaro-kicad-swap, version
 * 1. It holds per-component swap switches, pin, pair and part groups, differential pairs and
 * vetoed pairs. ParseSwapFile keeps components, groups and pads in file order. SerializeSwapFile
 * writes keys in a fixed order with references and group ids sorted and pads in natural order, so
 * writing what it read again gives the same bytes. Bad input throws DesignFileError naming the
 * file, a JSON Pointer to the offending value and the reason.
 */
#include "kicad/swap/SwapFile.h"

#include <gtest/gtest.h>

#include <ostream>

#include "hostapp/design/DesignFile.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using hostapp::design::DesignFileError;

// The example of the file format, keys in an order of its own.
const char* const kHandWritten = R"({ "format": "tessaro-kicad-swap", "version": 1,
  "vetoPairs": [ "CLK" ],
  "components": {
    "U6":  { "path": "/5e8f/1a2b", "pinSwap": true, "partSwap": false,
             "pinGroups": { "IOT": ["25", "23"], "IOB": ["10", "3", "4"] },
             "pairGroups": { "LVDS": ["GP1", "GP0"] } },
    "RN1": { "partSwap": true,
             "partGroups": { "R": [ ["1", "8"], ["2", "7"], ["3", "6"], ["4", "5"] ] },
             "pinGroups": { "E1": ["1", "8"] } } },
  "differentialPairs": [ { "name": "GP0", "positive": "GP0", "negative": "GN0" } ] })";

// The writer's form of kHandWritten: RN1 before U6, IOB before IOT, pads as 3, 4, 10, and pinSwap
// written as false for RN1 even though the input left it out.
const char* const kWritten = R"({
  "format": "tessaro-kicad-swap",
  "version": 1,
  "components": {
    "RN1": {
      "pinSwap": false,
      "partSwap": true,
      "pinGroups": { "E1": ["1", "8"] },
      "partGroups": { "R": [["1", "8"], ["2", "7"], ["3", "6"], ["4", "5"]] }
    },
    "U6": {
      "path": "/5e8f/1a2b",
      "pinSwap": true,
      "partSwap": false,
      "pinGroups": { "IOB": ["3", "4", "10"], "IOT": ["23", "25"] },
      "pairGroups": { "LVDS": ["GP0", "GP1"] }
    }
  },
  "differentialPairs": [
    { "name": "GP0", "positive": "GP0", "negative": "GN0" }
  ],
  "vetoPairs": ["CLK"]
}
)";

TEST(SwapFile, ReadsEveryPartOfTheFile) {
    const kicad::SwapFile swap = kicad::ParseSwapFile(kHandWritten, "swap.json");
    ASSERT_EQ(swap.components.size(), 2u);
    // Components keep file order, so U6 comes first here even though the written form puts RN1
    // first.
    const kicad::SwapComponent& u6 = swap.components[0];
    EXPECT_EQ(u6.reference, "U6");
    EXPECT_EQ(u6.path, "/5e8f/1a2b");
    EXPECT_TRUE(u6.pinSwap);
    EXPECT_FALSE(u6.partSwap);
    EXPECT_EQ(u6.pinGroups, (kicad::NamedLists{{"IOT", {"25", "23"}}, {"IOB", {"10", "3", "4"}}}));
    EXPECT_EQ(u6.pairGroups, (kicad::NamedLists{{"LVDS", {"GP1", "GP0"}}}));
    const kicad::SwapComponent& rn1 = swap.components[1];
    // RN1 never set pinSwap, so it reads as false.
    EXPECT_FALSE(rn1.pinSwap);
    EXPECT_TRUE(rn1.partSwap);
    EXPECT_EQ(rn1.partGroups,
              (kicad::NamedUnits{{"R", {{"1", "8"}, {"2", "7"}, {"3", "6"}, {"4", "5"}}}}));
    EXPECT_EQ(swap.differentialPairs,
              (std::vector<hostapp::design::DifferentialPairData>{{"GP0", "GP0", "GN0"}}));
    EXPECT_EQ(swap.vetoPairs, std::vector<std::string>{"CLK"});
}

TEST(SwapFile, WritesOneFixedOrderThatReadsBackByteForByte) {
    const std::string written =
        kicad::SerializeSwapFile(kicad::ParseSwapFile(kHandWritten, "swap.json"));
    EXPECT_EQ(written, kWritten);
    // A second write of what was read back must match the first byte for byte.
    EXPECT_EQ(kicad::SerializeSwapFile(kicad::ParseSwapFile(written, "swap.json")), written);
}

TEST(SwapFile, AnEmptyFileOfTheFormatHoldsNothing) {
    const auto swap =
        kicad::ParseSwapFile(R"({"format": "tessaro-kicad-swap", "version": 1})", "s.json");
    // Only format and version are required, and a file with nothing else compares equal to a
    // default SwapFile.
    EXPECT_EQ(swap, kicad::SwapFile{});
}

// jsonPath is a JSON Pointer into the document, and reason is the exact message text.
struct BadFile {
    std::string name;
    std::string text;
    std::string jsonPath;
    std::string reason;
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class SwapFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(SwapFileRefuses, NamesThePathAndTheReason) {
    const BadFile& c = GetParam();
    try {
        kicad::ParseSwapFile(c.text, "swap.json");
        FAIL() << "read without error";
    } catch (const DesignFileError& error) {
        EXPECT_EQ(error.file(), "swap.json");
        EXPECT_EQ(error.jsonPath(), c.jsonPath);
        EXPECT_EQ(error.reason(), c.reason);
    }
}

// Wraps component entries in a valid header, so each case below carries one fault inside
// components.
std::string With(const std::string& components) {
    return R"({"format": "tessaro-kicad-swap", "version": 1, "components": {)" + components + "}}";
}

// Array entries are addressed by zero-based index, so in PadInTwoUnits "/R/1/0" is the first pad
// of the second unit. A "/" inside a key is written as ~1, so U1/a becomes U1~1a. Pair names and
// references are compared without case: clk clashes with CLK and u1 with U1. Group ids are checked
// for edge blanks, "|" and "=", and a part group id of "0" is refused.
INSTANTIATE_TEST_SUITE_P(
    Errors, SwapFileRefuses,
    ::testing::Values(
        BadFile{"WrongFormat", R"({"format": "tessaro-design", "version": 1})", "/format",
                "must be \"tessaro-kicad-swap\""},
        BadFile{"LaterVersion", R"({"format": "tessaro-kicad-swap", "version": 2})", "/version",
                "version 2 is not supported (expected 1)"},
        BadFile{"MissingVersion", R"({"format": "tessaro-kicad-swap"})", "/version",
                "required key is missing"},
        BadFile{"UnknownKey", With(R"("U1": {"pinGroup": {}})"), "/components/U1/pinGroup",
                "unknown key \"pinGroup\""},
        BadFile{"SwitchNotBoolean", With(R"("U1": {"pinSwap": "yes"})"), "/components/U1/pinSwap",
                "expected true or false, found a string"},
        BadFile{"PadInTwoPinGroups",
                With(R"("U1": {"pinGroups": {"A": ["1", "2"], "B": ["3", "2"]}})"),
                "/components/U1/pinGroups/B/1", "pad \"2\" is already in pin group \"A\""},
        BadFile{"PadInTwoUnits", With(R"("RN1": {"partGroups": {"R": [["1", "8"], ["8", "2"]]}})"),
                "/components/RN1/partGroups/R/1/0", "pad \"8\" is already in part group \"R\""},
        BadFile{"PairInTwoPairGroups",
                With(R"("U1": {"pairGroups": {"1": ["CLK"], "2": ["clk"]}})"),
                "/components/U1/pairGroups/2/0", "pair \"clk\" is already in pair group \"1\""},
        BadFile{"PartGroupZero", With(R"("RN1": {"partGroups": {"0": [["1"]]}})"),
                "/components/RN1/partGroups/0", "a part group id \"0\" reads as no group"},
        BadFile{"IdWithBlank", With(R"("U1": {"pinGroups": {" A": ["1"]}})"),
                "/components/U1/pinGroups/ A",
                "a pin group id must not start or end with blanks or control characters"},
        BadFile{"IdWithBar", With(R"("U1": {"pinGroups": {"A|B": ["1"]}})"),
                "/components/U1/pinGroups/A|B", "a pin group id must not contain \"|\" or \"=\""},
        BadFile{"EmptyGroup", With(R"("U1/a": {"pinGroups": {"A": []}})"),
                "/components/U1~1a/pinGroups/A", "a pin group needs at least one entry"},
        BadFile{"EmptyPad", With(R"("U1": {"pinGroups": {"A": [""]}})"),
                "/components/U1/pinGroups/A/0", "must not be empty"},
        BadFile{"ReferenceTwiceInOtherCase", With(R"("U1": {}, "u1": {})"), "/components/u1",
                "reference \"u1\" is already used by \"U1\""},
        BadFile{"PairOnOneNet",
                R"({"format": "tessaro-kicad-swap", "version": 1,
                    "differentialPairs": [{"name": "D", "positive": "D", "negative": "D"}]})",
                "/differentialPairs/0/negative",
                "the negative net must differ from the positive net"},
        BadFile{"DuplicateKey", R"({"format": "tessaro-kicad-swap", "version": 1, "version": 1})",
                "/version", "duplicate key \"version\""}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
