// The one way a file is written: never over a file the run reads, never half-written, never a
// leftover temporary file. The text goes to a temporary file in the target's own folder,
// flushed to disk and renamed over the target, which keeps its permissions; a symbolic link
// is written through to the file it names; anything but a regular file is refused.
// Interrupting the process (SIGINT, SIGTERM) removes the temporary files it has open.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hostapp::files {

// A file that could not be written: which one, and why.
class OutputError : public std::runtime_error {
  public:
    OutputError(std::string file, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_, reason_;
};

// Files the process reads: an output that resolves to one of them (after following links) is
// refused. A path that does not exist is not recorded.
void ProtectInput(const std::string& path);
void ForgetInputs();

// Raises OutputError when OutputFile would refuse the target; creates nothing.
void CheckOutputTarget(const std::string& target, const std::string& mayReplace = "");

class OutputFile {
  public:
    // Checks the target and opens the temporary file; raises OutputError. `mayReplace` names
    // the one input this output is allowed to rewrite (a store saving itself), "" for none.
    explicit OutputFile(const std::string& target, const std::string& mayReplace = "");
    ~OutputFile();  // an output not committed leaves no trace
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::ostream& Stream();
    // Flushes to disk and renames over the target; raises OutputError. Once only.
    void Commit();
    const std::string& Target() const { return target_; }

  private:
    struct Temporary;
    std::string target_;    // as given, for messages
    std::string resolved_;  // after following links
    std::unique_ptr<Temporary> temporary_;
};

// The whole text at once.
void WriteOutputFile(const std::string& target, std::string_view text,
                     const std::string& mayReplace = "");

}  // namespace hostapp::files
