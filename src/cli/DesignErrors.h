// How the command opens the design a user names, and reports a design file it cannot use.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "hostapp/HostApplication.h"
#include "hostapp/design/DesignFile.h"
#include "hostapp/files/OutputFile.h"

namespace cli {

// "FILE: JSON-PATH: REASON" (the path left out when the problem is the file as a whole), with
// what the file held clipped and made printable.
std::string DescribeDesignError(const hostapp::design::DesignFileError& error,
                                const std::string& designPath);

// Opens the design and protects it from being overwritten by any output of the run; nullptr
// after printing why it cannot be used (prefixed with `me`).
std::unique_ptr<hostapp::HostApplication> OpenDesign(const std::string& designPath,
                                                     std::uint64_t maxBytes, std::ostream& err,
                                                     const std::string& me = "");

// "tessaro: FILE: REASON" for an output that cannot be written; the exit code to return.
int ReportOutputError(const std::exception& error, std::ostream& err);

// Commits an output kept open while the command ran (nullptr: none) and returns `code`, or the
// exit code of a failed write after reporting it.
int CommitOutput(std::unique_ptr<hostapp::files::OutputFile>& output, int code, std::ostream& err);

}  // namespace cli
