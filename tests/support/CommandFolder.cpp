/*
 * Gives each gtest test of the tessaro command a fresh folder under the temporary directory,
 * copies fixtures into it, runs the program there and reads back what the run left. SetUp must run
 * before Fixture, Run or FilesLeft, since all of them use dir_, and TearDown deletes the folder
 * with its contents. The free helpers split text into lines or JSON values, look up a pad's net in
 * a design file and pull the length and crossing figures out of a transcript.
 */
#include "support/CommandFolder.h"

#include <unistd.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace tessaro::test {

void CommandFolder::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // A parameterised test's names hold '/', which would make nested folders; suite "Inst/Opt" and
    // test "Runs/2" become "Inst_Opt-Runs_2".
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test processes running at the same time in separate folders.
    dir_ = fs::temp_directory_path() / ("tessaro-" + std::to_string(getpid()) + "-" + name);
    // Removing first clears anything left by an earlier process with the same id and test name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void CommandFolder::TearDown() {
    fs::remove_all(dir_);
}

fs::path CommandFolder::Fixture(const std::string& name) {
    const fs::path copy = dir_ / name;
    fs::copy_file(FixturePath(name), copy, fs::copy_options::overwrite_existing);
    return copy;
}

Outcome CommandFolder::Run(std::vector<std::string> args, const Launch& launch) {
    // Only an argument exactly equal to "--options" counts as naming a store; the folder's
    // options.json is appended after all the other arguments.
    if (!args.empty() && args[0] == "run" &&
        std::find(args.begin(), args.end(), "--options") == args.end()) {
        args.push_back("--options");
        args.push_back((dir_ / "options.json").string());
    }
    return RunProgram(TessaroProgram(), std::move(args), dir_, launch);
}

std::vector<std::string> CommandFolder::FilesLeft() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        if (name != "stdout" && name != "stderr") names.push_back(name);
    }
    // Directory order is unspecified, so the names are sorted to keep comparisons stable;
    // subfolders are listed too.
    std::sort(names.begin(), names.end());
    return names;
}

void CrossedDesignFolder::SetUp() {
    CommandFolder::SetUp();
    design_ = Fixture("two-crossed.json");
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, so text ending in a newline gets no empty last entry, while a
    // blank line in the middle gives an empty string.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> values;
    // Any line that is not exactly one JSON value, a blank line included, makes parse throw.
    for (const std::string& line : Lines(text)) values.push_back(nlohmann::json::parse(line));
    return values;
}

std::string PadNet(const nlohmann::json& design, const std::string& ref) {
    // Splits at the last dash, so "J-1-3" gives designator "J-1" and pad "3".
    const std::size_t dash = ref.rfind('-');
    const std::string designator = ref.substr(0, dash), name = ref.substr(dash + 1);
    // Returns at the first component with that designator holding a pad of that name; a pad with
    // no "net" key gives "".
    for (const auto& component : design.at("board").at("components")) {
        if (component.at("designator") != designator) continue;
        for (const auto& pad : component.at("pads"))
            if (pad.at("name") == name) return pad.value("net", std::string());
    }
    // A missing pad is a non-fatal failure, so the test goes on with "?" as the net.
    ADD_FAILURE() << "no pad " << ref << " in the design";
    return "?";
}

std::vector<std::string> PadNets(const nlohmann::json& design,
                                 const std::vector<std::string>& refs) {
    std::vector<std::string> nets;
    for (const std::string& ref : refs) nets.push_back(PadNet(design, ref));
    return nets;
}

Figures ReportFigures(const fs::path& transcript) {
    Figures f;
    for (const nlohmann::json& event : JsonLines(ReadText(transcript))) {
        if (event.at("event") != "dialog" ||
            event.at("caption") != "Results From Net/Pin Optimization")
            continue;
        const std::string text = event.at("text");
        // The verdict group does not capture, so m[1] and m[2] are always the from and to figures.
        const std::string verdict = R"((?:Reduced|Increased|\(No Change\)))";
        std::smatch m;
        if (std::regex_search(text, m,
                              std::regex("Length " + verdict + " From ([0-9,.]+) To ([0-9,.]+)"))) {
            // Figures stay text with their thousands separators, and a later matching dialog
            // overwrites an earlier one; fields never found stay empty.
            f.lengthFrom = m[1];
            f.lengthTo = m[2];
        }
        if (std::regex_search(text, m,
                              std::regex("Cross-Overs " + verdict + R"( From (\d+) To (\d+))"))) {
            f.crossingsFrom = m[1];
            f.crossingsTo = m[2];
        }
    }
    EXPECT_FALSE(f.lengthTo.empty() || f.crossingsTo.empty()) << "no report in " << transcript;
    return f;
}

}  // namespace tessaro::test
