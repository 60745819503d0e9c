/*
 * Makes text and numbers ready to write into SVG: SvgEscape passes the text through
 * text::Printable, then replaces the four characters that would break markup or a double-quoted
 * attribute.
 */
#include "hostapp/render/SvgText.h"

#include <cstdio>

#include "hostapp/text/Printable.h"

namespace hostapp {

std::string SvgEscape(const std::string& raw) {
    std::string out;
    for (char ch : text::Printable(raw)) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

std::string SvgNumber(double value) {
    char buf[32];
    // Fixed three decimals, so 12.34567 becomes "12.346".
    std::snprintf(buf, sizeof buf, "%.3f", value);
    return buf;
}

}  // namespace hostapp
