// Design files on disk: reading a whole file, and replacing one without ever leaving a
// half-written design behind.
#include "hostapp/design/DesignFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hostapp/files/InputFile.h"
#include "hostapp/files/OutputFile.h"

namespace hostapp::design {

namespace {

// Joins the parts with ": " and drops the JSON path when it is empty. "a.json", "/board/file",
// "required key is missing" gives "a.json: /board/file: required key is missing", and with "" as
// path it gives "a.json: required key is missing".
std::string ErrorMessage(const std::string& file, const std::string& jsonPath,
                         const std::string& reason) {
    std::string message = file;
    if (!jsonPath.empty()) message += ": " + jsonPath;
    return message + ": " + reason;
}

}  // namespace

// The base class is built before the fields, so ErrorMessage still sees the strings before they
// are moved into them.
DesignFileError::DesignFileError(std::string file, std::string jsonPath, std::string reason)
    : std::runtime_error(ErrorMessage(file, jsonPath, reason)),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      reason_(std::move(reason)) {}

DesignData ReadDesignFile(const std::string& path, std::uint64_t maxBytes) {
    std::string text;
    try {
        text = files::ReadInputFile(path, maxBytes);
    } catch (const files::InputError& error) {
        // A file that cannot be read has no JSON path to name.
        throw DesignFileError(path, "", error.reason());
    }
    return ParseDesign(text, path);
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
        // The parsed design is dropped; only whether parsing throws matters, and its JSON path is
        // kept for the new error.
        ParseDesign(text, path);
    } catch (const DesignFileError& error) {
        throw DesignFileError(path, error.jsonPath(),
                              "would not read back, nothing written: " + error.reason());
    }
    try {
        // Up to here the target is untouched.
        files::WriteOutputFile(path, text);
    } catch (const files::OutputError& error) {
        throw DesignFileError(path, "", error.reason());
    }
}

}  // namespace hostapp::design
