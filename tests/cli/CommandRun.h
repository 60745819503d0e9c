// Runs the built `tessaro` program as a user runs it, without a terminal, in a folder of its
// own per test: its exit code, what it printed, and what its run cost.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace cli_test {

namespace fs = std::filesystem;

struct Result {
    int exitCode = -1;  // 128 + signal when a signal ended it
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the child's peak resident set
};

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The signal sent to the child after a delay, as Ctrl-C or a kill would.
struct Interrupt {
    int signal = SIGINT;
    int afterMilliseconds = 0;
};

class CommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tessaro-cli-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        design_ = dir_ / "crossed.json";
        fs::copy_file(fs::path(TESSARO_SOURCE_DIR) / "tests/cli/fixtures/two-crossed.json",
                      design_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with no terminal attached; the option store stays in the test folder.
    Result Run(std::vector<std::string> args, bool withOptions = true,
               std::optional<Interrupt> interrupt = std::nullopt) {
        std::string program = std::string(TESSARO_BIN_DIR) + "/tessaro";
        if (withOptions && !args.empty() && args[0] == "run") {
            args.push_back("--options");
            args.push_back((dir_ / "options.json").string());
        }
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        Result result;
        int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << "cannot start " << program;
        if (rc != 0) return result;
        if (interrupt) {
            const timespec delay{interrupt->afterMilliseconds / 1000,
                                 (interrupt->afterMilliseconds % 1000) * 1000000L};
            nanosleep(&delay, nullptr);
            kill(pid, interrupt->signal);
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.peakKilobytes = usage.ru_maxrss;
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    // Files in the test folder other than the program's standard streams.
    std::vector<std::string> FilesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name != "stdout" && name != "stderr") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    fs::path design_;
};

}  // namespace cli_test
