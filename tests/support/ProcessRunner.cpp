/*
 * Starts a program with posix_spawn, taking standard input from /dev/null and sending both outputs
 * to files in the given folder. It can send a signal after a delay, then waits for the program. It
 * returns the exit status, the peak resident memory and the text of both output files.
 */
#include "support/ProcessRunner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "support/TestFiles.h"

extern char** environ;

namespace tessaro::test {

Outcome RunProgram(const std::string& program, std::vector<std::string> args,
                   const std::filesystem::path& folder, const Launch& launch) {
    // The program name becomes argv[0]. args is a local copy, so its data() pointers stay valid
    // until the spawn.
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The child's environment is this process's environ followed by the added "NAME=value"
    // entries, copied so non-const pointers can be taken.
    std::vector<std::string> added(launch.environment);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (std::string& e : added) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string out = (folder / "stdout").string(), err = (folder / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome outcome;
    // The program path is used as given, with no PATH search.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0) << "cannot start " << program;
    // A failed start returns the default Outcome: exit code -1 and empty outputs.
    if (rc != 0) return outcome;
    if (launch.interrupt) {
        const int ms = launch.interrupt->afterMilliseconds;
        // Milliseconds are split into seconds and nanoseconds: 1500 gives 1 s and 500000000 ns.
        const timespec delay{ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&delay, nullptr);
        kill(pid, launch.interrupt->signal);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // A program ended by a signal reports 128 plus the signal number, so signal 9 gives 137.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.peakKilobytes = usage.ru_maxrss;
    // Both files are read only after the program has ended, so they hold all of its output.
    outcome.out = ReadText(out);
    outcome.err = ReadText(err);
    return outcome;
}

std::string TessaroProgram() {
    // The tessaro binary inside TESSARO_BIN_DIR.
    return std::string(TESSARO_BIN_DIR) + "/tessaro";
}

}  // namespace tessaro::test
