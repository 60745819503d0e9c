// Text shown to people and put into documents: escaped where it must be, clipped where long.
#include <gtest/gtest.h>

#include "hostapp/text/Printable.h"

namespace tessaro::test {
namespace {

using hostapp::text::Clipped;
using hostapp::text::Printable;

TEST(Printable, EscapesWhatATerminalOrXmlCannotTakeAndKeepsTheRest) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"U1-5 net A", "U1-5 net A"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[2J\r\n\t\x7f", "\\x1B[2J\\x0D\\x0A\\x09\\x7F"},
        {"Größe µ 漢字 😀", "Größe µ 漢字 😀"},
        {"\xff\xc0\x80", "\\xFF\\xC0\\x80"},  // not UTF-8, and an overlong zero
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {"\xef\xbf\xbf", "\\xEF\\xBF\\xBF"},  // U+FFFF
        {"\xc2\x9b"
         "x",
         "\\xC2\\x9Bx"},             // C1 control introducer
        {"\xe6\xbc", "\\xE6\\xBC"},  // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

TEST(Clipped, CutsAfterTheGivenNumberOfCharactersNotBytes) {
    EXPECT_EQ(Clipped("short"), "short");
    EXPECT_EQ(Clipped(std::string(80, 'x')), std::string(80, 'x'));
    EXPECT_EQ(Clipped(std::string(81, 'x')), std::string(80, 'x') + "…");
    EXPECT_EQ(Clipped("ääää", 2), "ää…");
    EXPECT_EQ(Clipped(std::string("\0\0\0", 3), 2), "\\x00\\x00…");
    EXPECT_EQ(Clipped(std::string(1 << 20, 'y')).size(), 80u + std::string("…").size());
}

}  // namespace
}  // namespace tessaro::test
