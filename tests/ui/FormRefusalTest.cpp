// Actions the person cannot carry out on the shown form: each is told to the person with its
// reason, then ends the command, and leaves the form as it was.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/Person.h"
#include "support/ParamNames.h"
#include "support/PlatformFixture.h"
#include "support/SmallTestForm.h"
#include "support/doubles/WatchingPerson.h"

namespace tessaro::test {
namespace {

struct RefusalCase {
    std::string name;
    std::vector<std::string> before;  // carried out first
    std::string action;
    std::string reason;
    bool menuOpens = false;  // the refusal comes after the context menu opened
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class FormRefusal : public PlatformTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FormRefusal, IsToldToThePersonThenEndsTheCommand) {
    const RefusalCase& c = GetParam();
    WatchingPerson person;
    platform::SetCurrentPerson(&person);
    SmallTestForm form;
    for (const auto& action : c.before) person.Act(action);
    person.Act(c.action).Act("press OK");

    try {
        form.ShowModal();
        FAIL() << "the action was carried out";
    } catch (const platform::ActionRefused& refused) {
        EXPECT_EQ(refused.action, c.action);
        EXPECT_EQ(refused.reason, c.reason);
    }

    ASSERT_EQ(person.taken.size(), c.before.size() + 1);
    EXPECT_EQ(person.taken.back().action, c.action);
    EXPECT_EQ(person.taken.back().refusal, c.reason);
    EXPECT_EQ(person.menus.size(), c.menuOpens ? 1u : 0u);
    std::vector<std::string> logBefore;  // what the actions before made the hooks do
    SmallTestForm fresh;
    platform::ScriptedPerson quiet;
    platform::SetCurrentPerson(&quiet);
    for (const auto& action : c.before) quiet.Act(action);
    fresh.ShowModal();
    EXPECT_EQ(form.log, fresh.log) << "the refused action ran a hook";
    EXPECT_EQ(form.View().controls, fresh.View().controls) << "the refused action changed the form";
}

INSTANTIATE_TEST_SUITE_P(
    Actions, FormRefusal,
    ::testing::Values(
        RefusalCase{"UnknownControl", {}, "select PinGrid2 12", "no such control PinGrid2"},
        RefusalCase{"UnknownVerb", {}, "frob Check_Option", "no such action frob"},
        RefusalCase{
            "Malformed", {}, "wait soon", "malformed action, expected: wait MS (0 to 600000)"},
        RefusalCase{"VerbTheControlDoesNotTake",
                    {},
                    "select Label_Info 1",
                    "no such action 'select' on Label_Info"},
        RefusalCase{"DisabledControl", {}, "check Check_Locked on", "Check_Locked is disabled"},
        RefusalCase{"ControlOnAPageNotShown",
                    {},
                    "combo Combo_Filter Some",
                    "Combo_Filter is on page Second, which is not shown"},
        RefusalCase{"UnknownComboItem",
                    {"page Second"},
                    "combo Combo_Filter Many",
                    "no such item Many in Combo_Filter"},
        RefusalCase{"UnknownButton", {}, "press Help", "no such button Help"},
        RefusalCase{"HiddenButton", {}, "press Apply", "button Apply: Button_Apply is not visible"},
        RefusalCase{
            "DisabledButton", {}, "press Locked", "button Locked: Button_Locked is disabled"},
        RefusalCase{"UnknownPage", {}, "page Fourth", "no such page Fourth"},
        RefusalCase{"HiddenPage", {}, "page Third", "page Third is not visible"},
        RefusalCase{
            "ControlWithoutMenu", {}, "menu Check_Option X", "no such menu on Check_Option"},
        RefusalCase{
            "UnknownMenuItem", {}, "menu Label_Info Sub>&Old", "no such menu item &Old", true},
        RefusalCase{"MenuItemWithoutItsAccelerator",
                    {},
                    "menu Label_Info Refresh",
                    "no such menu item Refresh",
                    true},
        RefusalCase{"DisabledMenuItem",
                    {},
                    "menu Label_Info Sub>Disabled Item",
                    "menu item Disabled Item is disabled",
                    true},
        RefusalCase{"HiddenMenuItem",
                    {},
                    "menu Label_Info Hidden",
                    "menu item Hidden is not visible",
                    true},
        RefusalCase{"PathBelowALeafItem",
                    {},
                    "menu Label_Info &Refresh>More",
                    "no such menu item More under &Refresh",
                    true},
        RefusalCase{"SubMenuInsteadOfAnItem",
                    {},
                    "menu Label_Info Sub",
                    "menu item Sub opens a sub-menu: choose one of its items",
                    true},
        RefusalCase{"PreviewNotYetShown", {}, "preview-select P1", "no such preview on the form"},
        RefusalCase{
            "UnknownPad", {"click PreviewPanel"}, "preview-select P1,P9", "no such pad P9"}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
