#pragma once

#include <string>

namespace hostapp {

// One entry of the host's message panel.
struct MessageEntry {
    std::string messageClass;
    std::string text;
    std::string source;
    std::string document;
    std::string process;
    std::string parameters;
    int image = 0;
};

}  // namespace hostapp
