// Where the person's form actions come from: --act and --script in command-line order, the
// lines of a script, a script that cannot be read; and --force, --form-svg as parsed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Arguments.h"
#include "cli/FormActions.h"
#include "support/ParamNames.h"

using namespace cli;

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// Prepends "tessaro" as the program name, so tests pass only what follows it. ParseArguments
// writes usage and errors to out and err. A set exitCode means parsing ended the run, so any such
// exit fails the test and prints err. The Invocation is returned either way so the test can still
// inspect it.
Invocation Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tessaro");
    std::ostringstream out, err;
    Invocation inv = ParseArguments(args, out, err);
    EXPECT_FALSE(inv.exitCode) << err.str();
    return inv;
}

// A folder of its own for the scripts a test writes.
class ScriptFolder : public ::testing::Test {
  protected:
    // Names the folder after both the suite and the test so no two tests share one. Removing it
    // first clears files left by an earlier run that stopped before TearDown.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("tessaro-" + std::string(info->test_suite_name()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes in binary mode so "\r\n" and other bytes reach the file exactly as given, with no
    // newline translation. Returns the full path, which is what --script expects.
    std::string Script(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
};

// Both "--act VALUE" and "--act=VALUE" are accepted. Acts and scripts go into one list in the
// order typed rather than into two lists. Scripts stay as their paths here; they are read later by
// CollectActions.
TEST(FormActionsTest, ActsAndScriptsKeepTheirCommandLineOrder) {
    Invocation inv = Parse({"run", "ConfigureTessaro", "d.json", "--act", "select PinGrid 12",
                            "--script", "a.txt", "--act=press OK", "--script", "b.txt",
                            "--form-svg", "pictures", "--force"});
    const std::vector<std::pair<ActionSource::Kind, std::string>> expected{
        {ActionSource::Kind::Act, "select PinGrid 12"},
        {ActionSource::Kind::Script, "a.txt"},
        {ActionSource::Kind::Act, "press OK"},
        {ActionSource::Kind::Script, "b.txt"}};
    ASSERT_EQ(inv.run.actionSources.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(inv.run.actionSources[i].kind, expected[i].first) << i;
        EXPECT_EQ(inv.run.actionSources[i].text, expected[i].second) << i;
    }
    EXPECT_EQ(inv.run.formSvgFolder, "pictures");
    EXPECT_TRUE(inv.run.force);

    // Without the options, the list is empty, force is false and the pictures folder is an empty
    // string.
    Invocation plain = Parse({"run", "ConfigureTessaro", "d.json"});
    EXPECT_TRUE(plain.run.actionSources.empty());
    EXPECT_FALSE(plain.run.force);
    EXPECT_TRUE(plain.run.formSvgFolder.empty());
}

// One script text and the actions expected from it. PrintTo makes gtest show only the case name
// instead of dumping the whole struct.
struct ScriptCase {
    std::string name;
    std::string text;
    std::vector<std::string> actions;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class ScriptLines : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptLines, GiveTheActionsInOrder) {
    // ScriptActions works on the text itself, not on a path, so these cases need no files.
    EXPECT_EQ(ScriptActions(GetParam().text), GetParam().actions);
}

// These cases pin down the script rules. Each non-blank line is one action with surrounding blanks
// and a trailing "\r" removed. A '#' at the start of a line, or after blanks, begins a comment. A
// '#' inside a word, as in "Name=A#1", stays part of the action. Empty text gives no actions.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptLines,
    ::testing::Values(
        ScriptCase{"one action a line",
                   "select PinGrid 12\npress OK\n",
                   {"select PinGrid 12", "press OK"}},
        ScriptCase{"comments and blank lines skipped",
                   "# set up\n\n   \nselect PinGrid 12  # the first pin\n\t# indented\npress OK",
                   {"select PinGrid 12", "press OK"}},
        ScriptCase{"a hash inside a word is the action's",
                   "edit PinGrid 12 Name=A#1\n",
                   {"edit PinGrid 12 Name=A#1"}},
        ScriptCase{"windows line ends and blanks around",
                   "  page Pin Swapping \r\nwait 20\r\n",
                   {"page Pin Swapping", "wait 20"}},
        ScriptCase{"empty", "", {}}),
    ByPrinted());

using FormScriptTest = ScriptFolder;

TEST_F(FormScriptTest, ScriptsAreReadWhereTheyStandAmongTheActs) {
    const std::string first = Script("first.txt", "select PinGrid 12\n# comment\ncombo C All\n");
    const std::string second = Script("second.txt", "press OK\n");
    std::vector<ActionSource> sources{{ActionSource::Kind::Act, "page Pin Swapping"},
                                      {ActionSource::Kind::Script, first},
                                      {ActionSource::Kind::Act, "wait 10"},
                                      {ActionSource::Kind::Script, second}};
    // Each script is replaced, where it stands, by its own lines. So "first.txt" contributes two
    // actions between "page Pin Swapping" and "wait 10", and its comment line contributes nothing.
    EXPECT_EQ(CollectActions(sources),
              (std::vector<std::string>{"page Pin Swapping", "select PinGrid 12", "combo C All",
                                        "wait 10", "press OK"}));
}

TEST_F(FormScriptTest, AScriptThatCannotBeReadIsNamedWithTheReason) {
    const std::string missing = (dir_ / "missing.txt").string();
    // If CollectActions returns normally, FAIL() marks the test failed. The catch then checks the
    // exact message: "--script", the path and the reason.
    try {
        CollectActions(
            {{ActionSource::Kind::Act, "press OK"}, {ActionSource::Kind::Script, missing}});
        FAIL() << "a missing script was taken as empty";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "--script " + missing + ": no such file");
    }
    // A path that exists but is a folder is also rejected with invalid_argument, not read as an
    // empty script.
    EXPECT_THROW(CollectActions({{ActionSource::Kind::Script, dir_.string()}}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tessaro::test
