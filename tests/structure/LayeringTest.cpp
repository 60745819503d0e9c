// The include rule of docs/architecture.md, checked on every source file under src/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

// The root that holds docs/ and src/, taken from the build's TESSARO_SOURCE_DIR definition.
const fs::path SourceDir = TESSARO_SOURCE_DIR;

// Folder (as written in the table, "src/plugin/model/") to the folders it may include.
using Rules = std::map<std::string, std::set<std::string>>;

// Collects each backtick-quoted text of a cell in order: "`a`, `b`" gives {"a", "b"}, and a cell
// without backticks gives nothing.
std::vector<std::string> BacktickedPaths(const std::string& cell) {
    std::vector<std::string> paths;
    static const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), quoted), end; it != end; ++it)
        paths.push_back((*it)[1].str());
    return paths;
}

// Reads the table under "## Include rules": rows "| `folder` | `folder`, ... |".
Rules ReadRules(const fs::path& architecture) {
    // If the file can't be opened, getline fails at once and the rules stay empty, which the first
    // test reports.
    std::ifstream in(architecture);
    Rules rules;
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        // Every "## " heading turns the section on or off, so rows under later headings are
        // ignored.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Include rules";
        // Only rows starting "| `" count, which skips the header and separator lines of the table.
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const auto second = line.find('|', 1);
        if (second == std::string::npos) continue;
        // A row whose first cell doesn't hold exactly one path is skipped.
        const auto folders = BacktickedPaths(line.substr(1, second - 1));
        if (folders.size() != 1) continue;
        // Everything after the second bar, further cells included, supplies the allowed folders.
        const auto uses = BacktickedPaths(line.substr(second + 1));
        // A folder given twice keeps only its last row.
        rules[folders.front()] = std::set<std::string>(uses.begin(), uses.end());
    }
    return rules;
}

// The longest folder of the table that holds the path ("src/plugin/model/Cost.cpp"), or "".
std::string FloorOf(const Rules& rules, const std::string& path) {
    // Matching is a plain string prefix, so it relies on folders ending in "/" as written in the
    // table. When folders nest, the deepest one wins.
    std::string best;
    for (const auto& [folder, uses] : rules)
        if (path.rfind(folder, 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

// The reason the include breaks the rule, or "" when it is allowed.
std::string Violation(const Rules& rules, const std::string& file, const std::string& include) {
    const std::string from = FloorOf(rules, file);
    // Includes are written relative to src/, so the prefix puts them in the same terms as file
    // paths.
    const std::string to = FloorOf(rules, "src/" + include);
    if (from.empty()) return "is in no folder of the table";
    if (to.empty()) return "includes \"" + include + "\", which is in no folder of the table";
    // A folder may always include itself. `from` came from the table's keys, so at() finds it.
    if (to == from || rules.at(from).count(to)) return "";
    return "includes \"" + include + "\" of " + to + ", which " + from + " may not use";
}

std::vector<std::string> ProjectIncludes(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> includes;
    // Only quoted includes are checked, never angle-bracket ones. The anchor skips includes behind
    // a // comment.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_search(line, match, include)) includes.push_back(match[1].str());
    return includes;
}

class Layering : public ::testing::Test {
  protected:
    // gtest builds a fixture per test, so each test reads the table afresh.
    Rules rules = ReadRules(SourceDir / "docs" / "architecture.md");
};

TEST_F(Layering, TheTableNamesFoldersOfTheTree) {
    ASSERT_FALSE(rules.empty()) << "no rows under \"## Include rules\" in docs/architecture.md";
    for (const auto& [folder, uses] : rules) {
        // One folder is accepted even when it is not a directory of the tree.
        EXPECT_TRUE(fs::is_directory(SourceDir / folder) || folder == "src/plugin/config/forms/")
            << folder << " is in the table but not in the tree";
        // A used folder without a row could never be found by FloorOf, so no include could ever
        // match it.
        for (const auto& used : uses) EXPECT_TRUE(rules.count(used)) << used << " has no row";
    }
}

TEST_F(Layering, EveryIncludeUnderSrcKeepsTheRule) {
    std::vector<std::string> broken;
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir / "src")) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        // Paths are made relative to the root, with forward slashes, to match the table's
        // "src/..." form.
        const std::string file = fs::relative(entry.path(), SourceDir).generic_string();
        // Violation also gives this reason for each include of such a file, so the file may be
        // listed more than once.
        if (FloorOf(rules, file).empty()) broken.push_back(file + " is in no folder of the table");
        for (const auto& include : ProjectIncludes(entry.path()))
            if (auto why = Violation(rules, file, include); !why.empty())
                broken.push_back(file + " " + why);
    }
    // Sorting makes the list independent of the order of directory traversal.
    std::sort(broken.begin(), broken.end());
    std::ostringstream list;
    for (const auto& line : broken) list << "\n  " << line;
    // One expectation carrying the whole list shows every breach in a single run.
    EXPECT_TRUE(broken.empty()) << broken.size() << " includes break the rule:" << list.str();
}

// The rule as the table states it, on the moves that matter most.
TEST_F(Layering, FloorsUseOnlyFloorsBelowThem) {
    struct Case {
        const char* file;
        const char* include;
        bool allowed;
    };
    // Each case pairs a file and an include with whether the table must allow it; allowed and
    // refused cases are both present.
    const Case cases[] = {
        {"src/plugin/model/Cost.cpp", "plugin/frame/Drivers.h", false},
        {"src/plugin/model/Cost.cpp", "plugin/frame/base/Messages.h", true},
        {"src/plugin/model/Build.cpp", "plugin/optimizers/Optimizer_Abstract.h", false},
        {"src/plugin/config/Swap.cpp", "plugin/model/Optimizer_Data.h", false},
        {"src/plugin/links/Finder.cpp", "plugin/config/Swap.h", false},
        {"src/plugin/frame/base/Messages.cpp", "plugin/frame/Report.h", false},
        {"src/plugin/frame/AutoRun.cpp", "plugin/optimizers/Optimizer_Greedy.h", true},
        {"src/plugin/optimizers/RouteTessaro.cpp", "hostapp/board/Board.h", false},
        {"src/hostapp/board/Board.cpp", "cli/Arguments.h", false},
        {"src/cli/RunCommand.cpp", "hostapp/HostApplication.h", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Violation(rules, c.file, c.include).empty(), c.allowed)
            << c.file << " including " << c.include;
}

}  // namespace
}  // namespace tessaro::test
