// How the person's action texts split into verb, control and arguments, and which texts are
// not actions at all.
#include <gtest/gtest.h>

#include <ostream>

#include "support/ParamNames.h"
#include "ui/ActionParser.h"

namespace tessaro::test {
namespace {

// One accepted text with the verb, control and arguments ParseAction should yield; the whole text
// is expected back as the action's first field.
struct ParseCase {
    std::string text;
    std::string verb;
    std::string control;
    std::vector<std::string> args;
    // gtest prints a failing parameter through PrintTo, so a failure shows the text as Spelled
    // renders it.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << Spelled(c.text); }
};

class ActionParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ActionParse, SplitsTheTextAsItsVerbReadsIt) {
    const ParseCase& c = GetParam();
    ui::Action action;
    // An empty string from ParseAction means the text was accepted and the action filled in.
    ASSERT_EQ(ui::ParseAction(c.text, action), "");
    EXPECT_EQ(action, (ui::Action{c.text, c.verb, c.control, c.args}));
}

// The cases show how each verb splits its tail: select and preview-select take one comma-joined
// argument with no blanks; edit takes a key, then COLUMN=VALUE with blanks allowed and an empty
// value accepted; check and sort take a column that may contain blanks before a final on/off or
// asc/desc; combo, menu, group, page and press keep the rest as one argument; page, press, wait
// and preview-select have no control; click takes a control alone. The verb matches without regard
// to case and comes back in lower case, as "PRESS OK" shows.
INSTANTIATE_TEST_SUITE_P(
    Verbs, ActionParse,
    ::testing::Values(
        ParseCase{"select PinGrid 12,13", "select", "PinGrid", {"12,13"}},
        ParseCase{"select PinGrid all", "select", "PinGrid", {"all"}},
        ParseCase{"focus PartList 2", "focus", "PartList", {"2"}},
        ParseCase{"dblclick Grid_Main U7", "dblclick", "Grid_Main", {"U7"}},
        ParseCase{"edit PinGrid 12 Pin Group=3", "edit", "PinGrid", {"12", "Pin Group=3"}},
        ParseCase{"edit PinGrid 12 Pin Group=", "edit", "PinGrid", {"12", "Pin Group="}},
        ParseCase{"check Grid_Main U7 Pin Swap on", "check", "Grid_Main", {"U7", "Pin Swap", "on"}},
        ParseCase{"check Check_SwappableOnly off", "check", "Check_SwappableOnly", {"off"}},
        ParseCase{"combo Combo_PortFilter Show I/O Pins Only",
                  "combo",
                  "Combo_PortFilter",
                  {"Show I/O Pins Only"}},
        ParseCase{"menu PinGrid Add To Pin-Swap Group>&New",
                  "menu",
                  "PinGrid",
                  {"Add To Pin-Swap Group>&New"}},
        ParseCase{"sort PinGrid IO Bank # desc", "sort", "PinGrid", {"IO Bank #", "desc"}},
        ParseCase{"group PinGrid Part No.", "group", "PinGrid", {"Part No."}},
        ParseCase{"click PreviewPanel", "click", "PreviewPanel", {}},
        ParseCase{"page Differential Pair Swapping", "page", "", {"Differential Pair Swapping"}},
        ParseCase{"press Configure Component...", "press", "", {"Configure Component..."}},
        ParseCase{"wait 10", "wait", "", {"10"}},
        ParseCase{"preview-select P12,P13", "preview-select", "", {"P12,P13"}},
        // Blanks around words go; blanks inside a caption stay as given.
        ParseCase{"  press   Show  All \r", "press", "", {"Show  All"}},
        ParseCase{"PRESS OK", "press", "", {"OK"}}),
    ByPrinted());

struct RefusedCase {
    std::string text;
    std::string reason;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << Spelled(c.text); }
};

class ActionParseRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ActionParseRefusal, SaysWhyTheTextIsNoAction) {
    ui::Action action;
    // A marker verb lets the test see that a refused parse writes nothing into the action.
    action.verb = "untouched";
    EXPECT_EQ(ui::ParseAction(GetParam().text, action), GetParam().reason);
    EXPECT_EQ(action.verb, "untouched") << "a refused text leaves the action as it was";
}

// Refused here: an empty text, an unknown verb, select keys split by a blank, edit without '=' or
// with an empty column name, check whose last word is not on or off or whose word count fits
// neither form, a sort direction other than asc or desc, an extra word after click, a wait outside
// 0 to 600000 including a twenty-digit number beyond 64-bit range, which gets the same text, and a
// blank after a comma in preview-select.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ActionParseRefusal,
    ::testing::Values(
        RefusedCase{"", "malformed action: nothing to do"},
        RefusedCase{"frob PinGrid", "no such action frob"},
        RefusedCase{"select", "malformed action, expected: select CONTROL KEY[,KEY...]|all|none"},
        RefusedCase{"select PinGrid",
                    "malformed action, expected: select CONTROL KEY[,KEY...]|all|none"},
        RefusedCase{"select PinGrid 12 13",
                    "malformed action, expected: select CONTROL KEY[,KEY...]|all|none"},
        RefusedCase{"edit PinGrid 12 Pin Group",
                    "malformed action, expected: edit CONTROL KEY COLUMN=VALUE"},
        RefusedCase{"edit PinGrid 12 =3",
                    "malformed action, expected: edit CONTROL KEY COLUMN=VALUE"},
        RefusedCase{
            "check Grid_Main U7 on",
            "malformed action, expected: check CONTROL KEY COLUMN on|off, or check NAME on|off"},
        RefusedCase{
            "check Check_SwappableOnly yes",
            "malformed action, expected: check CONTROL KEY COLUMN on|off, or check NAME on|off"},
        RefusedCase{"sort PinGrid Designator up",
                    "malformed action, expected: sort CONTROL COLUMN asc|desc"},
        RefusedCase{"click PreviewPanel now", "malformed action, expected: click CONTROL"},
        RefusedCase{"combo Combo_Pairs", "malformed action, expected: combo NAME ITEM"},
        RefusedCase{"press", "malformed action, expected: press CAPTION"},
        RefusedCase{"wait soon", "malformed action, expected: wait MS (0 to 600000)"},
        RefusedCase{"wait -5", "malformed action, expected: wait MS (0 to 600000)"},
        RefusedCase{"wait 600001", "malformed action, expected: wait MS (0 to 600000)"},
        RefusedCase{"wait 99999999999999999999",
                    "malformed action, expected: wait MS (0 to 600000)"},
        RefusedCase{"preview-select P1, P2",
                    "malformed action, expected: preview-select DESIGNATOR[,DESIGNATOR...]"}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
