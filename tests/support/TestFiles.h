// Files the tests read: fixtures, the bundled examples and what a program wrote.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tessaro::test {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string FixturePath(const std::string& name) {
    return std::string(TESSARO_FIXTURE_DIR) + "/" + name;
}

inline std::string ExamplePath(const std::string& name) {
    return std::string(TESSARO_SOURCE_DIR) + "/examples/" + name;
}

}  // namespace tessaro::test
