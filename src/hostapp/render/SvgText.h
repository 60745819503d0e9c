// Texts and numbers as every SVG drawing writes them: texts made printable and escaped for
// XML, numbers with three decimals whatever the locale.
#pragma once

#include <string>

namespace hostapp {

std::string SvgEscape(const std::string& raw);
std::string SvgNumber(double value);

}  // namespace hostapp
