// Parameter texts: how pairs are parsed, matched, written and looked up by the commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "plugin/frame/base/Parameters.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Flattens the list in its own order, so the tests also check pair order and duplicates, not just
// which pairs are present.
Pairs PairsOf(const TParameterList& list) {
    Pairs pairs;
    for (const auto& parameter : list.Items())
        pairs.emplace_back(parameter->Name, parameter->Value);
    return pairs;
}

// Gives a new list holding only the pairs of the text.
TParameterList Parsed(const std::string& text) {
    TParameterList list;
    list.ParseParameters(text);
    return list;
}

struct ParseCase {
    std::string text;
    Pairs expected;
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << Spelled(c.text); }
};

class ParseParametersTest : public ::testing::TestWithParam<ParseCase> {};

// Each case parses into a new list and compares the resulting name and value pairs in order.
TEST_P(ParseParametersTest, GivesThePairsOfTheText) {
    EXPECT_EQ(PairsOf(Parsed(GetParam().text)), GetParam().expected);
}

// The rules these cases trace: pairs are split on "|", then at the first "="; spaces and control
// characters at either end are trimmed, but bytes above 127 are not; pairs with an empty name or
// no "=" are dropped; duplicates are kept in order. With "A=1\0B=2" of length 7, parsing stops at
// the zero, so only A=1 is left.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseParametersTest,
    ::testing::Values(ParseCase{"ContextSensitive=True|UniqueId=ABC",
                                {{"ContextSensitive", "True"}, {"UniqueId", "ABC"}}},
                      ParseCase{"A=1=2", {{"A", "1=2"}}},   // later "=" is value
                      ParseCase{"Flag|B=2", {{"B", "2"}}},  // a pair without "="
                      ParseCase{"NoPairsHere", {}},         // no "=" at all
                      ParseCase{"", {}},                    //
                      ParseCase{"  Name  =  a value  ",
                                {{"Name", "a value"}}},              // trimmed, inner kept
                      ParseCase{"\tA\r\n=\n1\t", {{"A", "1"}}},      // control chars are padding
                      ParseCase{"=orphan|  =x|B=1", {{"B", "1"}}},   // empty names dropped
                      ParseCase{"A=|B=x", {{"A", ""}, {"B", "x"}}},  // empty value kept
                      ParseCase{"UniqueId=1|UniqueId=2", {{"UniqueId", "1"}, {"UniqueId", "2"}}},
                      ParseCase{"A=1|", {{"A", "1"}}},  // an empty last pair
                      ParseCase{"|||", {}}, ParseCase{"A=1|B", {{"A", "1"}}},
                      // Bytes above 127 are text, not padding, at either end.
                      ParseCase{"N\xC3\xA9=\xC3\xA9 ", {{"N\xC3\xA9", "\xC3\xA9"}}},
                      // The host's texts end at a zero.
                      ParseCase{std::string("A=1\0B=2", 7), {{"A", "1"}}}),
    ByPrinted());

// A second parse replaces the list's pairs rather than adding to them: A and B are gone after
// parsing "C=3".
TEST(ParameterListTest, ParsingReplacesThePreviousContent) {
    TParameterList list = Parsed("A=1|B=2");
    list.ParseParameters("C=3");
    EXPECT_EQ(PairsOf(list), (Pairs{{"C", "3"}}));
}

struct FindCase {
    std::string name;
    bool found;
    std::string value;
    friend void PrintTo(const FindCase& c, std::ostream* os) { *os << Spelled(c.name); }
};

class FindParameterTest : public ::testing::TestWithParam<FindCase> {};

// The value starts as "stale" to show that GetParameterValue always overwrites it, with "" on a
// miss, and that its result agrees with FindParameter.
TEST_P(FindParameterTest, MatchesNamesWithoutAsciiCaseAndControlEnds) {
    const TParameterList list =
        Parsed("contextsensitive = true|UniqueId=first|UniqueId=second|N\xC3\xA9=accent");
    const TParameter* parameter = list.FindParameter(GetParam().name);
    ASSERT_EQ(parameter != nullptr, GetParam().found);
    std::string value = "stale";
    EXPECT_EQ(list.GetParameterValue(GetParam().name, value), GetParam().found);
    EXPECT_EQ(value, GetParam().value);
}

// The stored names were trimmed when parsed, but the asked name loses only its control characters,
// so " UniqueId" misses. Case folding covers ASCII letters only, so an accented capital does not
// match the stored lower-case accent.
INSTANTIATE_TEST_SUITE_P(
    Names, FindParameterTest,
    ::testing::Values(FindCase{"ContextSensitive", true, "true"},
                      FindCase{"CONTEXTSENSITIVE", true, "true"},
                      FindCase{"UniqueId", true, "first"},  // the first pair wins
                      FindCase{"\tUniqueId\r\n", true, "first"},
                      FindCase{" UniqueId", false, ""},  // a space is not a control char
                      FindCase{"Unique", false, ""}, FindCase{"UniqueIdX", false, ""},
                      FindCase{"", false, ""},
                      FindCase{"N\xC3\x89", false, ""},  // only a to z fold
                      FindCase{"n\xC3\xA9", true, "accent"}),
    ByPrinted());

struct WriteCase {
    Pairs pairs;
    std::string expected;
    friend void PrintTo(const WriteCase& c, std::ostream* os) {
        *os << "gives " << Spelled(c.expected);
    }
};

class WriteParametersTest : public ::testing::TestWithParam<WriteCase> {};

// The buffer starts non-empty to show that writing replaces it. Parsing the written text must give
// back the same pairs the list holds.
TEST_P(WriteParametersTest, WritesPairsBackAndReadsThemAgain) {
    TParameterList list;
    for (const auto& [name, value] : GetParam().pairs) list.AddParameter(name, value);
    std::string buffer = "left over";
    list.WriteParameters(buffer);
    EXPECT_EQ(buffer, GetParam().expected);
    EXPECT_EQ(PairsOf(Parsed(buffer)), PairsOf(list));
}

// An empty value is written as a single space, which trims back to "" when parsed, so the round
// trip holds. The round-trip check also shows that AddParameter itself trims names and values and
// drops a pair with an empty name. K and k stay as separate pairs.
INSTANTIATE_TEST_SUITE_P(Lists, WriteParametersTest,
                         ::testing::Values(WriteCase{{{"A", ""}, {"B", "x"}}, "A= |B=x"},
                                           WriteCase{{}, ""},
                                           WriteCase{{{" Pin_1 ", " a b "}}, "Pin_1=a b"},
                                           WriteCase{{{"", "dropped"}, {"K", "v"}}, "K=v"},
                                           WriteCase{{{"K", "1"}, {"k", "2"}}, "K=1|k=2"}),
                         ByPrinted());

// After clearing, lookups fail as well, not just the item list.
TEST(ParameterListTest, ClearRemovesEveryPair) {
    TParameterList list = Parsed("A=1|B=2");
    list.ClearParameters();
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(list.FindParameter("A"), nullptr);
}

struct SetCase {
    std::string buffer;
    std::string name;
    std::string value;
    std::string expected;
    friend void PrintTo(const SetCase& c, std::ostream* os) {
        *os << Spelled(c.name) << " in " << Spelled(c.buffer);
    }
};

class SetCommandParameterTest : public ::testing::TestWithParam<SetCase> {};

// The buffer is parsed, the first pair whose name matches is set or a new pair is appended, and
// the whole text is written again.
TEST_P(SetCommandParameterTest, SetsTheFirstMatchingPairOrAppends) {
    std::string buffer = GetParam().buffer;
    SetCommandParameter(buffer, GetParam().name, GetParam().value);
    EXPECT_EQ(buffer, GetParam().expected);
}

// The name is matched ignoring case, but the stored spelling B is kept. The value is trimmed, and
// an empty one is written as a space. Only the first of two A pairs changes. Because the text is
// rebuilt from its pairs, "Junk" disappears. Unlike FindParameter, a name padded with spaces still
// matches here.
INSTANTIATE_TEST_SUITE_P(
    Buffers, SetCommandParameterTest,
    ::testing::Values(SetCase{"A=1|B=2", "b", " 3 ", "A=1|B=3"},  // stored name kept
                      SetCase{"A=1", "C", "", "A=1|C= "}, SetCase{"", "X", "y", "X=y"},
                      SetCase{"A=1|A=2", "A", "3", "A=3|A=2"},
                      SetCase{"Junk|A=1", "A", "2", "A=2"},  // rewritten from the pairs
                      SetCase{"A=1", " A ", "2", "A=2"}),
    ByPrinted());  // a padded name finds its pair

// A null text and an empty text both report false and clear the value, rather than leaving
// "stale".
TEST(GetCommandParameterTest, AbsentOrEmptyTextFindsNothing) {
    std::string value = "stale";
    EXPECT_FALSE(GetCommandParameter(nullptr, "UniqueId", value));
    EXPECT_EQ(value, "");
    value = "stale";
    EXPECT_FALSE(GetCommandParameter("", "UniqueId", value));
    EXPECT_EQ(value, "");
}

// Texts and names change from call to call. Each answer depends only on the arguments of that
// call, and a miss clears the value left by the previous hit.
TEST(GetCommandParameterTest, FollowsEveryChangeOfTheText) {
    std::string value;
    ASSERT_TRUE(GetCommandParameter("UniqueId=ABC|UniqueId=DEF", "uniqueid", value));
    EXPECT_EQ(value, "ABC");
    EXPECT_FALSE(GetCommandParameter("UniqueId=ABC|UniqueId=DEF", "ContextSensitive", value));
    EXPECT_EQ(value, "");
    ASSERT_TRUE(GetCommandParameter("ContextSensitive=True", "ContextSensitive", value));
    EXPECT_EQ(value, "True");
    EXPECT_FALSE(GetCommandParameter("ContextSensitive=True", "UniqueId", value));
    ASSERT_TRUE(GetCommandParameter("UniqueId=ABC|UniqueId=DEF", "UniqueId", value));
    EXPECT_EQ(value, "ABC");
}

// The same buffer address is passed each time with new contents, so the result must follow the
// characters, not the pointer.
TEST(GetCommandParameterTest, ReadsABufferAgainAfterItChangedInPlace) {
    char buffer[32];
    std::strcpy(buffer, "UniqueId=ABC");
    std::string value;
    ASSERT_TRUE(GetCommandParameter(buffer, "UniqueId", value));
    EXPECT_EQ(value, "ABC");
    std::strcpy(buffer, "UniqueId=XYZ");
    ASSERT_TRUE(GetCommandParameter(buffer, "UniqueId", value));
    EXPECT_EQ(value, "XYZ");
    std::strcpy(buffer, "Other=1");
    EXPECT_FALSE(GetCommandParameter(buffer, "UniqueId", value));
}

}  // namespace
}  // namespace tessaro::test
