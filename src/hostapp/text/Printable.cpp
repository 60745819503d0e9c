/*
 * Walks the text one showable character or one escaped byte at a time: ShowableAt decides how many
 * bytes form a character that may be copied as is, Escaped turns any other byte into a
 * four-character hex escape, and Clipped stops after a given count, which Printable sets to npos
 * so nothing is cut.
 */
#include "hostapp/text/Printable.h"

#include <cstdio>

namespace hostapp::text {

namespace {

// The length of the well-formed UTF-8 sequence at `i` of a character XML and a terminal can
// show; 0 when the byte there has to be escaped.
std::size_t ShowableAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // ASCII: C0 controls and DEL are escaped, and every other byte below 0x80 is one character on
    // its own.
    if (lead < 0x80) return (lead < 0x20 || lead == 0x7F) ? 0 : 1;
    std::size_t length = 0;
    char32_t code = 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, so the two-byte range
    // starts at 0xC2; 0xF4 is the highest lead byte that can stay within U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong three- and four-byte forms decode to values a shorter sequence could hold; e.g. E0
    // 80 80 decodes to 0, so its three bytes are escaped one by one.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool control = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || control || code > 0x10FFFF || code == 0xFFFE || code == 0xFFFF)
        return 0;
    return length;
}

std::string Escaped(unsigned char byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
    return buffer;
}

}  // namespace

std::string Printable(std::string_view text) {
    return Clipped(text, std::string_view::npos);
}

std::string Clipped(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        // The limit is checked before each character is added, so with maxCharacters 3 "abcd"
        // gives "abc…" while "abc" gives "abc", because the loop ends first; an escaped byte
        // counts as one character.
        if (shown == maxCharacters) return out + "…";
        const std::size_t length = ShowableAt(text, i);
        if (length == 0) {
            out += Escaped(static_cast<unsigned char>(text[i]));
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace hostapp::text
