// Names for the cases of parametrised tests, so a run lists `Suite/PinSwap` rather than the
// bytes of the parameter. Every INSTANTIATE_TEST_SUITE_P passes one of these.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace tessaro::test {

// A valid test name from any text: letters and digits stay, every other run of characters
// becomes one '_'.
inline std::string TestName(std::string_view text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
}

// A text with the characters a test name would drop spelled out ("A=1| B" gives
// "A eq 1 bar space B"), for cases that differ only in those.
inline std::string Spelled(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '_') {
            out += c;
            continue;
        }
        out += ' ';
        switch (c) {
            case ' ':
                out += "space";
                break;
            case '\t':
                out += "tab";
                break;
            case '\r':
                out += "cr";
                break;
            case '\n':
                out += "lf";
                break;
            case '=':
                out += "eq";
                break;
            case '|':
                out += "bar";
                break;
            case ',':
                out += "comma";
                break;
            case '.':
                out += "dot";
                break;
            case '-':
                out += "minus";
                break;
            default:
                out += 'x';
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
        }
        out += ' ';
    }
    return out.empty() ? "empty" : out;
}

// Names each case by how it prints (PrintTo or operator<< of the case, or the value itself).
struct ByPrinted {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestName(::testing::PrintToString(info.param));
    }
};

}  // namespace tessaro::test
