/*
 * Opens a user's design and reports each failure as one line on the error stream, with file text
 * made printable and clipped. It also commits an output kept open during a run, turning a failed
 * commit into the same exit code a failed write gets.
 */
#include "cli/DesignErrors.h"

#include "cli/Arguments.h"
#include "hostapp/files/OutputFile.h"
#include "hostapp/text/Printable.h"

namespace cli {

using hostapp::text::Clipped;
using hostapp::text::Printable;

std::string DescribeDesignError(const hostapp::design::DesignFileError& error,
                                const std::string& designPath) {
    // The error's own file is named when it has one, since it can differ from the design the user
    // gave; otherwise the design path stands in.
    std::string text = Printable(error.file().empty() ? designPath : error.file());
    if (!error.jsonPath().empty()) text += ": " + Clipped(error.jsonPath(), 160);
    return text + ": " + Clipped(error.reason(), 240);
}

std::unique_ptr<hostapp::HostApplication> OpenDesign(const std::string& designPath,
                                                     std::uint64_t maxBytes, std::ostream& err,
                                                     const std::string& me) {
    // Protection is requested before the open is attempted, so it is in place whether or not the
    // open succeeds.
    hostapp::files::ProtectInput(designPath);
    try {
        return hostapp::HostApplication::Open(designPath, maxBytes);
    } catch (const hostapp::design::DesignFileError& e) {
        err << me << DescribeDesignError(e, designPath) << "\n";
    } catch (const std::exception& e) {
        // Any other failure prints the design path and the exception's message, clipped to 240
        // characters.
        err << me << Printable(designPath) << ": " << Clipped(e.what(), 240) << "\n";
    }
    return nullptr;
}

int ReportOutputError(const std::exception& error, std::ostream& err) {
    err << "tessaro: " << Clipped(error.what(), 240) << "\n";
    return ExitBadArguments;
}

int CommitOutput(std::unique_ptr<hostapp::files::OutputFile>& output, int code, std::ostream& err) {
    if (!output) return code;
    // Moving out first empties the caller's pointer even when Commit throws, so calling again with
    // it returns code without committing a second time.
    std::unique_ptr<hostapp::files::OutputFile> committing = std::move(output);
    try {
        committing->Commit();
    } catch (const std::exception& e) {
        return ReportOutputError(e, err);
    }
    return code;
}

}  // namespace cli
