// Runs a program as a user runs it from a shell without a terminal, and reads back what it
// printed and what it cost: for the tests of the `tessaro` command.
#pragma once

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessaro::test {

struct Outcome {
    int exitCode = -1;  // 128 + the signal when a signal ended it
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the program's peak resident set
};

// A signal sent to the program after a delay, as Ctrl-C or a kill would.
struct Interrupt {
    int signal = SIGINT;
    int afterMilliseconds = 0;
};

// What a run adds to the program's arguments.
struct Launch {
    std::vector<std::string> environment = {};  // "NAME=value" entries added to the test's own
    std::optional<Interrupt> interrupt = {};
};

// Runs `program` with `args` (without the program name), standard input from /dev/null and
// both outputs captured through files in `folder`. A program that cannot start fails the
// test and gives exit code -1.
Outcome RunProgram(const std::string& program, std::vector<std::string> args,
                   const std::filesystem::path& folder, const Launch& launch = {});

// The `tessaro` program of this build.
std::string TessaroProgram();

}  // namespace tessaro::test
