// Text from files and the command line made safe to show: on a terminal (no control
// sequences), in an XML document (only characters XML allows) and in a one-line message
// (long values clipped).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hostapp::text {

// Control characters, bytes that are not UTF-8 and the non-characters U+FFFE and U+FFFF are
// written as "\xNN" (one per byte); everything else stays as it is.
std::string Printable(std::string_view text);

// Printable, cut after `maxCharacters` characters with "…" when longer.
std::string Clipped(std::string_view text, std::size_t maxCharacters = 80);

}  // namespace hostapp::text
