/*
 * Reads a named file whole into a string, refusing anything that is not a regular file and
 * anything over maxBytes. Every failure becomes an InputError carrying the path and a reason, with
 * the system's error text where there is one.
 */
#include "hostapp/files/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hostapp::files {

InputError::InputError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

std::string ReadInputFile(const std::string& path, std::uint64_t maxBytes) {
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer, so the type checks below
    // can refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw InputError(path, std::string("cannot open: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw InputError(path, std::string("cannot read: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw InputError(path, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) throw InputError(path, "is not a regular file");
    const std::string limit = "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
    // This size check is only a first guard, because the file may grow after fstat; the read loop
    // checks the limit again.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) throw InputError(path, limit);
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // An interrupted read is simply retried.
        if (got < 0 && errno == EINTR) continue;
        // A read error is the disk's fault, not a syntax error at wherever the text stopped.
        if (got < 0) throw InputError(path, std::string("cannot read: ") + std::strerror(errno));
        if (got == 0) break;
        // Example: with maxBytes 100, 90 bytes already held and a 20-byte chunk, 110 exceeds 100
        // and throws the same limit error the fstat check gives.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) throw InputError(path, limit);
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace hostapp::files
