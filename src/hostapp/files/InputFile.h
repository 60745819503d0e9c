// Reading a whole input file the user named: regular files only (a FIFO is refused rather
// than waited on), at most a given size, even when the file grows while it is read.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace hostapp::files {

class InputError : public std::runtime_error {
  public:
    InputError(std::string file, std::string reason);
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_, reason_;
};

std::string ReadInputFile(const std::string& path, std::uint64_t maxBytes);

}  // namespace hostapp::files
