// Runs the built `tessaro` program as a user runs it, in a folder of its own, and reads back
// what it wrote: for the end-to-end tests of the manual swap commands and `tessaro hook`.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// Declared here because POSIX leaves declaring it to the program; Run passes these entries on to
// the child.
extern char** environ;

namespace tessaro::cli_testing {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1, with empty out and err, when the program could not be started.
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const fs::path& path) {
    // If the file cannot be opened, the result is an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Splits on '\n'; a final newline adds no empty line, and a '\r' before it stays in the line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One JSON value per line.
inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> values;
    // nlohmann::json::parse throws on any line that is not JSON, an empty line included, so the
    // test stops at the first bad line.
    for (const std::string& line : Lines(text)) values.push_back(nlohmann::json::parse(line));
    return values;
}

class CommandFolder : public ::testing::Test {
  protected:
    // Gives each test a fresh folder named after the pid, suite and test. The pid keeps test
    // processes that run at the same time apart, and each '/' from parameterised test names is
    // replaced so the name stays one path component.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("tessaro-" + std::to_string(getpid()) + "-" + name);
        // Clears anything left over at this path before the test starts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A copy of a fixture in the test's folder.
    fs::path Fixture(const std::string& name) {
        const fs::path copy = dir_ / name;
        // Copies from the source tree so a test may change its copy freely; an earlier copy of the
        // same name is overwritten.
        fs::copy_file(fs::path(TESSARO_SOURCE_DIR) / "tests/fixtures" / name, copy,
                      fs::copy_options::overwrite_existing);
        return copy;
    }

    // Runs the program with no terminal; the option store of `run` stays in the folder.
    // `extraEnvironment` ("NAME=value" entries) is added to the test's own environment.
    Outcome Run(std::vector<std::string> args,
                const std::vector<std::string>& extraEnvironment = {}) {
        const std::string program = std::string(TESSARO_BIN_DIR) + "/tessaro";
        // Only `run` gets --options, pointing at options.json in the folder, so the option store
        // is never written outside it.
        if (!args.empty() && args[0] == "run") {
            args.push_back("--options");
            args.push_back((dir_ / "options.json").string());
        }
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        // argv points into `args`, which must stay alive and unchanged until posix_spawn returns.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // stdin is /dev/null, so the program never waits for input. stdout and stderr go to files
        // truncated on each call, so each Outcome holds only its own run's output.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        Outcome outcome;
        // Copied because envp needs non-const char pointers; the extra entries come after the
        // inherited ones.
        std::vector<std::string> environment(extraEnvironment);
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
        // void.
        EXPECT_EQ(rc, 0) << "cannot start " << program;
        if (rc != 0) return outcome;
        int status = 0;
        waitpid(pid, &status, 0);
        // A normal exit gives its status; a death by signal gives 128 plus the signal, as shells
        // report it: SIGKILL (9) gives 137.
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.out = ReadText(out);
        outcome.err = ReadText(err);
        return outcome;
    }

    fs::path dir_;
};

// The net of a pad ("U1-5") in a design file's board ("" for none).
inline std::string PadNet(const nlohmann::json& design, const std::string& ref) {
    // The last dash splits the reference, so "U1-5" gives designator "U1" and pad "5".
    const std::size_t dash = ref.rfind('-');
    const std::string designator = ref.substr(0, dash), name = ref.substr(dash + 1);
    for (const auto& component : design.at("board").at("components")) {
        if (component.at("designator") != designator) continue;
        for (const auto& pad : component.at("pads"))
            if (pad.at("name") == name) return pad.value("net", std::string());
    }
    // Non-fatal, so the test goes on; the "?" then fails any comparison with a real net.
    ADD_FAILURE() << "no pad " << ref << " in the design";
    return "?";
}

inline std::vector<std::string> PadNets(const nlohmann::json& design,
                                        const std::vector<std::string>& refs) {
    std::vector<std::string> nets;
    // One net per reference, in the order given.
    for (const std::string& ref : refs) nets.push_back(PadNet(design, ref));
    return nets;
}

}  // namespace tessaro::cli_testing
