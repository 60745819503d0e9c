// Runs a program as a user runs it from a shell without a terminal, and reads back what it
// printed: for the tests of the `tessaro` command.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessaro::test {

struct Outcome {
    int exitCode = -1;  // 128 + the signal when a signal ended it
    std::string out;
    std::string err;
};

// Runs `program` with `args` (without the program name), standard input from /dev/null and
// both outputs captured through files in `folder`. A program that cannot start fails the
// test and gives exit code -1.
Outcome RunProgram(const std::string& program, std::vector<std::string> args,
                   const std::filesystem::path& folder);

// The `tessaro` program of this build.
std::string TessaroProgram();

}  // namespace tessaro::test
