/*
 * Runs a function in two child processes forked from the same parent state and returns the two
 * strings they sent back through pipes. RunInChild forks and has the child write its result, or an
 * exception's text, before exiting. ReadAll drains a pipe to end of file. TwinRuns forks both
 * children first, then reads both pipes and reaps both children.
 */
#include "support/TwinRuns.h"

#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace tessaro::test {

namespace {

pid_t RunInChild(const std::function<std::string()>& run, int (&channel)[2]) {
    if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(channel[0]);
        std::string out;
        try {
            out = run();
        } catch (const std::exception& e) {
            out = std::string("exception: ") + e.what();
        }
        const char* p = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            const ssize_t n = write(channel[1], p, left);
            // A failed write ends the loop, and the parent receives whatever got through.
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        // _exit ends the child without running the parent's exit handlers or static destructors.
        _exit(0);
    }
    // Closing the write end lets ReadAll see end of file when the child exits.
    close(channel[1]);
    return pid;
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return out;
}

}  // namespace

std::pair<std::string, std::string> TwinRuns(const std::function<std::string()>& run) {
    int first[2], second[2];
    // Both children are forked before the parent allocates anything.
    const pid_t a = RunInChild(run, first);
    const pid_t b = RunInChild(run, second);
    std::pair<std::string, std::string> out;
    out.first = ReadAll(first[0]);
    out.second = ReadAll(second[0]);
    int status = 0;
    // Reaped only; the exit status is ignored.
    waitpid(a, &status, 0);
    waitpid(b, &status, 0);
    return out;
}

}  // namespace tessaro::test
