// Design files on disk: reading a whole file, and replacing one without ever leaving a
// half-written design behind.
#include "hostapp/design/DesignFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hostapp/files/OutputFile.h"

namespace hostapp::design {

namespace {

std::string ErrorMessage(const std::string& file, const std::string& jsonPath,
                         const std::string& reason) {
    std::string message = file;
    if (!jsonPath.empty()) message += ": " + jsonPath;
    return message + ": " + reason;
}

}  // namespace

DesignFileError::DesignFileError(std::string file, std::string jsonPath, std::string reason)
    : std::runtime_error(ErrorMessage(file, jsonPath, reason)),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      reason_(std::move(reason)) {}

std::string ReadInputText(const std::string& path, std::uint64_t maxBytes) {
    // Non-blocking: a FIFO must be refused, not waited on for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw DesignFileError(path, "", std::string("cannot open: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw DesignFileError(path, "", std::string("cannot read: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw DesignFileError(path, "", "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) throw DesignFileError(path, "", "is not a regular file");
    const std::string limit = "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) throw DesignFileError(path, "", limit);
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A read error is the disk's fault, not a syntax error at wherever the text stopped.
        if (got < 0)
            throw DesignFileError(path, "", std::string("cannot read: ") + std::strerror(errno));
        if (got == 0) break;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes)
            throw DesignFileError(path, "", limit);
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

DesignData ReadDesignFile(const std::string& path, std::uint64_t maxBytes) {
    return ParseDesign(ReadInputText(path, maxBytes), path);
}

void WriteDesignFile(const DesignData& design, const std::string& path) {
    std::string text;
    try {
        text = SerializeDesign(design);
    } catch (const std::invalid_argument& error) {
        throw DesignFileError(path, "", std::string("cannot be written: ") + error.what());
    }
    // A design that would not load again must not replace a good file.
    try {
        ParseDesign(text, path);
    } catch (const DesignFileError& error) {
        throw DesignFileError(path, error.jsonPath(),
                              "would not read back, nothing written: " + error.reason());
    }
    try {
        files::WriteOutputFile(path, text);
    } catch (const files::OutputError& error) {
        throw DesignFileError(path, "", error.reason());
    }
}

}  // namespace hostapp::design
