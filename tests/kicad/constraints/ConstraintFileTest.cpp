/*
 * Tests rewriting pin constraint files after pins are permuted, for the PCF, LPF, XDC and QSF
 * formats. Each case gives the text before, the pin moves, the exact text after, the 1-based
 * numbers of the lines that changed, and the moved pins that the file never mentions as pins. A
 * second property test runs FindPinMentions over the old and new text to check that every mention
 * keeps its line and now names its old pin's new pin. A last test checks that ConstraintFormatOf
 * chooses the format from a path's extension.
 */
#include "kicad/constraints/ConstraintFile.h"

#include <gtest/gtest.h>

#include <ostream>

#include "kicad/swap/NaturalOrder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using kicad::ConstraintFormat;

// PinMoves maps an old pin to its new pin. changedLines counts from 1, and in the first case it is
// {2, 4, 5}. unnamedPins lists move sources with no pin mention in the file.
struct RewriteCase {
    std::string name;
    ConstraintFormat format;
    std::string before;
    kicad::PinMoves moves;
    std::string after;
    std::vector<std::size_t> changedLines;
    std::vector<std::string> unnamedPins;
    friend void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }
};

class ConstraintRewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(ConstraintRewrite, MovesEachLineWithItsPin) {
    const RewriteCase& c = GetParam();
    // RewriteConstraints returns the new text together with the line report and the pins it could
    // not find.
    const kicad::ConstraintRewrite result = kicad::RewriteConstraints(c.before, c.format, c.moves);
    EXPECT_EQ(result.text, c.after);
    EXPECT_EQ(result.changedLines, c.changedLines);
    EXPECT_EQ(result.unnamedPins, c.unnamedPins);
}

// Whatever the format, the rewritten file names the same places, each with the pin its old pin
// moved to: nothing else in the file may shift.
TEST_P(ConstraintRewrite, NamesEveryOldPinsNewPinInPlace) {
    const RewriteCase& c = GetParam();
    const std::string after = kicad::RewriteConstraints(c.before, c.format, c.moves).text;
    // Mentions come back in file order, so the i-th mention of the new text pairs with the i-th
    // mention of the old one.
    const auto before = kicad::FindPinMentions(c.before, c.format);
    const auto now = kicad::FindPinMentions(after, c.format);
    ASSERT_EQ(before.size(), now.size());
    ASSERT_FALSE(before.empty());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The old pin is cut from the original text by offset and length. A pin that no move names
        // is expected to stay as it was.
        const std::string old = c.before.substr(before[i].offset, before[i].length);
        std::string expected = old;
        // Matching uses SameText, so a mention written as a3 takes the move for A3, as in the last
        // case.
        for (const auto& [from, to] : c.moves)
            if (kicad::SameText(from, old)) expected = to;
        EXPECT_EQ(after.substr(now[i].offset, now[i].length), expected)
            << "mention " << i << " on line " << before[i].line;
        // Replacements can change length, as A3 becoming 35 does, which shifts offsets, so only
        // the line numbers can be compared directly.
        EXPECT_EQ(now[i].line, before[i].line);
    }
}

// In the first case, the moves 35 to B4, A3 to 35 and B4 to A3 form a cycle over three set_io
// lines. The 35 in the comment line and after "was" stays untouched. 12 appears only as a
// frequency, so the move 12 to 13 changes nothing and 12 is reported as unnamed. Across the cases,
// CRLF endings and commented-out statements are kept byte for byte, and both statements on one LPF
// line are rewritten.
INSTANTIATE_TEST_SUITE_P(
    Formats, ConstraintRewrite,
    ::testing::Values(
        RewriteCase{"PcfThreeCycleWithCommentsAndAnUnnamedPin",
                    ConstraintFormat::Pcf,
                    "# 12 MHz clock, pin 35\n"
                    "set_io -nowarn CLK 35\n"
                    "set_frequency CLK 12\n"
                    "set_io LED0   A3 # red, was 35\n"
                    "set_io -pullup yes LED1 B4\n",
                    {{"35", "B4"}, {"A3", "35"}, {"B4", "A3"}, {"12", "13"}},
                    "# 12 MHz clock, pin 35\n"
                    "set_io -nowarn CLK B4\n"
                    "set_frequency CLK 12\n"
                    "set_io LED0   35 # red, was 35\n"
                    "set_io -pullup yes LED1 A3\n",
                    {2, 4, 5},
                    {"12"}},
        RewriteCase{"PcfPinWithTwoPortNames",
                    ConstraintFormat::Pcf,
                    "set_io -nowarn LED_RED_N  39\n"
                    "set_io -nowarn LED_GRN_N  40\n"
                    "set_io -nowarn LED_RGB[0] 39\n"
                    "set_io -nowarn LED_RGB[1] 40",
                    {{"39", "40"}, {"40", "39"}},
                    "set_io -nowarn LED_RED_N  40\n"
                    "set_io -nowarn LED_GRN_N  39\n"
                    "set_io -nowarn LED_RGB[0] 40\n"
                    "set_io -nowarn LED_RGB[1] 39",
                    {1, 2, 3, 4},
                    {}},
        RewriteCase{"LpfCrlfAndComments",
                    ConstraintFormat::Lpf,
                    "LOCATE COMP \"clk_25mhz\" SITE \"G2\";\r\n"
                    "IOBUF  PORT \"clk_25mhz\" PULLMODE=NONE IO_TYPE=LVCMOS33;\r\n"
                    "LOCATE COMP \"led[0]\" SITE \"B2\"; # was \"G2\"\r\n"
                    "// LOCATE COMP \"old\" SITE \"G2\";\r\n"
                    "LOCATE COMP \"a\" SITE \"C3\"; LOCATE COMP \"b\" SITE \"B2\";\r\n",
                    {{"G2", "B2"}, {"B2", "G2"}},
                    "LOCATE COMP \"clk_25mhz\" SITE \"B2\";\r\n"
                    "IOBUF  PORT \"clk_25mhz\" PULLMODE=NONE IO_TYPE=LVCMOS33;\r\n"
                    "LOCATE COMP \"led[0]\" SITE \"G2\"; # was \"G2\"\r\n"
                    "// LOCATE COMP \"old\" SITE \"G2\";\r\n"
                    "LOCATE COMP \"a\" SITE \"C3\"; LOCATE COMP \"b\" SITE \"G2\";\r\n",
                    {1, 3, 5},
                    {}},
        RewriteCase{
            "XdcBothFormsThreeCycle",
            ConstraintFormat::Xdc,
            "## Clock\n"
            "set_property PACKAGE_PIN W5 [get_ports clk]\n"
            "set_property IOSTANDARD LVCMOS33 [get_ports clk]\n"
            "set_property -dict { PACKAGE_PIN U16   IOSTANDARD LVCMOS33 } [get_ports { led[0] }];\n"
            "#set_property PACKAGE_PIN W5 [get_ports old]\n",
            {{"W5", "U16"}, {"U16", "E19"}, {"E19", "W5"}},
            "## Clock\n"
            "set_property PACKAGE_PIN U16 [get_ports clk]\n"
            "set_property IOSTANDARD LVCMOS33 [get_ports clk]\n"
            "set_property -dict { PACKAGE_PIN E19   IOSTANDARD LVCMOS33 } [get_ports { led[0] }];\n"
            "#set_property PACKAGE_PIN W5 [get_ports old]\n",
            {2, 4},
            {"E19"}},
        RewriteCase{"QsfOptionsBeforeThePinAndCrlf",
                    ConstraintFormat::Qsf,
                    "set_location_assignment PIN_R8 -to CLOCK_50\r\n"
                    "set_location_assignment -to \"KEY[0]\" PIN_J15\r\n"
                    "set_instance_assignment -name IO_STANDARD \"3.3-V LVTTL\" -to CLOCK_50\r\n"
                    "# set_location_assignment PIN_R8 -to OLD\r\n",
                    {{"R8", "J15"}, {"J15", "R8"}},
                    "set_location_assignment PIN_J15 -to CLOCK_50\r\n"
                    "set_location_assignment -to \"KEY[0]\" PIN_R8\r\n"
                    "set_instance_assignment -name IO_STANDARD \"3.3-V LVTTL\" -to CLOCK_50\r\n"
                    "# set_location_assignment PIN_R8 -to OLD\r\n",
                    {1, 2},
                    {}},
        RewriteCase{"PinsCompareWithoutCase",
                    ConstraintFormat::Pcf,
                    "set_io X a3\nset_io Y B4\n",
                    {{"A3", "B4"}, {"B4", "A3"}},
                    "set_io X B4\nset_io Y A3\n",
                    {1, 2},
                    {}}),
    ByPrinted());

// Only the extension of the last path element counts, in any letter case. A directory named
// pins.pcf or an unknown extension gives nullopt, and a dot in a directory name is ignored.
TEST(ConstraintFormatOf, KnowsTheFourExtensionsWhateverTheirCase) {
    EXPECT_EQ(kicad::ConstraintFormatOf("board/top.PCF"), ConstraintFormat::Pcf);
    EXPECT_EQ(kicad::ConstraintFormatOf("ulx3s_v20.lpf"), ConstraintFormat::Lpf);
    EXPECT_EQ(kicad::ConstraintFormatOf("a.b/basys3.xdc"), ConstraintFormat::Xdc);
    EXPECT_EQ(kicad::ConstraintFormatOf("de0.qsf"), ConstraintFormat::Qsf);
    EXPECT_EQ(kicad::ConstraintFormatOf("pins.ucf"), std::nullopt);
    EXPECT_EQ(kicad::ConstraintFormatOf("folder.pcf/pins"), std::nullopt);
}

}  // namespace
}  // namespace tessaro::test
