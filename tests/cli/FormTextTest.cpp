// The form as text on a terminal, and the list of actions `help` prints.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/FormText.h"
#include "support/FormSnapshots.h"
#include "support/ParamNames.h"

using namespace cli;

namespace tessaro::test {
namespace {

// Returns the first line containing part, or "" when none does.
std::string LineWith(const std::string& text, const std::string& part) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos) return line;
    return "";
}

TEST(FormTextTest, ShowsTheShownPageAndItsControlsCompactly) {
    const std::string text = FormText(PinSwapForm());
    EXPECT_NE(text.find("Configure U7 Pin Swapping"), std::string::npos) << text;
    // The shown page appears in brackets among the tab captions on the PageControl line.
    EXPECT_NE(LineWith(text, "PageControl").find("[Pin Swapping] Part Swapping"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Hidden Part Column"), std::string::npos) << "another page's control";
    // Bands over the columns, then the captions.
    EXPECT_LT(text.find("Pins"), text.find("Pin Group")) << text;
    EXPECT_NE(text.find("Kinds"), std::string::npos) << text;
    // Row 14 selected and focused, 12 selected, 13 neither; check cells as boxes.
    EXPECT_EQ(LineWith(text, "P14").substr(0, 4), "  *>") << text;
    EXPECT_EQ(LineWith(text, "P12").substr(0, 4), "  * ") << text;
    EXPECT_EQ(LineWith(text, "P13").substr(0, 4), "    ") << text;
    EXPECT_NE(LineWith(text, "P12").find("[x]"), std::string::npos) << text;
    EXPECT_NE(LineWith(text, "P13").find("[ ]"), std::string::npos) << text;
    // The group row shows "[-]", pin rows show "[x]" or "[ ]".
    EXPECT_NE(LineWith(text, "Bank 3").find("[-]"), std::string::npos) << text;
    // Tree levels indent.
    EXPECT_NE(text.find("\n   > Part 1"), std::string::npos) << text;
    // A level-1 tree node is indented four more spaces than the level-0 node "> Part 1", and
    // starts without the '>'.
    EXPECT_NE(text.find("\n       P12"), std::string::npos)
        << "the tree's pin node at level 1, indented: " << text;
    EXPECT_NE(LineWith(text, "Combo_PortFilter").find("Used Ports"), std::string::npos);
    EXPECT_NE(LineWith(text, "Check_SwappableOnly").find("[x] Only Show"), std::string::npos);
    EXPECT_NE(LineWith(text, "Label_Hint").find("(disabled)"), std::string::npos) << text;
    // '*' after a button marks the default one; "(disabled)" follows a greyed button.
    EXPECT_NE(LineWith(text, "buttons:").find("[OK]* [Cancel] [Configure Component...] (disabled)"),
              std::string::npos)
        << text;
}

TEST(FormTextTest, ALongGridShowsAScreenfulAndCountsTheRest) {
    // The first 40 lines are the group row plus P12 through P50, which is 39 pins. That leaves 101
    // - 40 = 61 rows counted.
    const std::string text = FormText(PinSwapForm(100));
    EXPECT_NE(text.find("P50"), std::string::npos) << "the first 40 rows, group row included";
    EXPECT_EQ(text.find("P51"), std::string::npos);
    EXPECT_NE(text.find("61 more rows"), std::string::npos) << text;
}

TEST(FormTextTest, TextsFromTheFormCannotSteerTheTerminal) {
    platform::FormView form = PinSwapForm();
    // The caption carries a raw escape byte (0x1B) that would otherwise reach the terminal.
    form.caption = "Evil\x1b[2Jcaption";
    const std::string text = FormText(form);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    // The byte is written out as the four visible characters "\x1B", so the rest of the caption is
    // still readable.
    EXPECT_NE(text.find("Evil\\x1B[2Jcaption"), std::string::npos) << text;
}

class HelpLists : public ::testing::TestWithParam<std::string> {};

TEST_P(HelpLists, EveryActionWithItsSyntax) {
    // Each syntax is searched for with two leading spaces, as the help indents every entry.
    EXPECT_NE(FormActionHelp().find("  " + GetParam()), std::string::npos) << FormActionHelp();
}

// The listed syntaxes, one test each.
INSTANTIATE_TEST_SUITE_P(Actions, HelpLists,
                         ::testing::Values("select CONTROL KEY[,KEY...] | all | none",
                                           "focus CONTROL KEY", "menu CONTROL ITEM[>ITEM...]",
                                           "edit CONTROL KEY COLUMN=VALUE",
                                           "check CONTROL KEY COLUMN on|off", "check NAME on|off",
                                           "combo NAME ITEM", "page CAPTION",
                                           "sort CONTROL COLUMN asc|desc", "group CONTROL COLUMN",
                                           "press CAPTION", "dblclick CONTROL KEY", "click CONTROL",
                                           "preview-select DESIGNATOR[,...]", "wait MS"),
                         ByPrinted());

}  // namespace
}  // namespace tessaro::test
