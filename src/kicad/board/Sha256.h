// SHA-256 of a file's bytes: a design imported from a board remembers the board's digest, and
// writing back refuses a board that changed since.
#pragma once

#include <string>
#include <string_view>

namespace kicad {

// Lower-case hexadecimal, 64 digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace kicad
