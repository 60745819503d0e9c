// Files the design-file tests read: fixtures and the bundled example.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace design_test {

inline std::string ReadText(const std::string& path) {
    // Binary mode returns the bytes unchanged, with no newline translation; a file that cannot be
    // opened throws runtime_error.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// TESSARO_FIXTURE_DIR and TESSARO_SOURCE_DIR must be defined at compile time; neither path is
// checked to exist.
inline std::string FixturePath(const std::string& name) {
    return std::string(TESSARO_FIXTURE_DIR) + "/" + name;
}

inline std::string ExamplePath(const std::string& name) {
    return std::string(TESSARO_SOURCE_DIR) + "/examples/" + name;
}

}  // namespace design_test
