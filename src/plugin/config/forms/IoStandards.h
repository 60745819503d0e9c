// The IO standard names of FPGA constraints: the short form stored in constraint values and
// the long form the configuration dialog shows, both ways.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaro {

struct IoStandardName {
    const char* shortForm;
    const char* longForm;
};

// Every pair, in table order.
const std::vector<IoStandardName>& IoStandardNames();

// The other form of the first pair whose form matches without regard to ASCII case; "" when
// none does.
std::string IoStandardLongForm(std::string_view shortForm);
std::string IoStandardShortForm(std::string_view longForm);

}  // namespace tessaro
