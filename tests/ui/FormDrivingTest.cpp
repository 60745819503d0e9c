// The small test form driven end to end through the person's actions, with the snapshots the
// person saw after each step, and the ways a modal loop ends.
#include <gtest/gtest.h>

#include "platform/Person.h"
#include "platform/Platform.h"
#include "support/PlatformFixture.h"
#include "support/SmallTestForm.h"
#include "support/doubles/WatchingPerson.h"

using platform::Value;

namespace tessaro::test {
namespace {

class FormDriving : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::SetCurrentPerson(&person);
    }

    // A control's record in a snapshot.
    static Value Of(const platform::FormView& view, const std::string& control) {
        const Value* record = view.controls.Find(control);
        if (!record) throw std::runtime_error("no " + control + " in the snapshot");
        return *record;
    }
    static Value Texts(std::vector<std::string> texts) {
        Value list = Value::MakeArray();
        for (auto& text : texts) list.Push(std::move(text));
        return list;
    }
    // The snapshot after the action with this text.
    const platform::FormView& After(const std::string& action) const {
        for (const auto& taken : person.taken)
            if (taken.action == action) return taken.view;
        throw std::runtime_error("no action " + action);
    }

    WatchingPerson person;
};

TEST_F(FormDriving, ThePersonsActionsReachEveryKindOfControlAndTheSnapshotsFollow) {
    SmallTestForm form;
    for (const char* action :
         {"page Second", "combo Combo_Filter Some", "page First", "check Check_Option on",
          "menu Label_Info Sub>&New", "click PreviewPanel", "preview-select P1,P3", "wait 5",
          "wait 5", "press OK"})
        person.Act(action);

    EXPECT_EQ(form.ShowModal(), "OK");

    EXPECT_EQ(form.log, (std::vector<std::string>{"page Second", "filter Some", "page First",
                                                  "option on", "new"}));
    for (const auto& taken : person.taken) EXPECT_EQ(taken.refusal, "") << taken.action;

    // Page control and combo.
    EXPECT_EQ(Of(After("page Second"), "PageControl")["page"], Value("Second"));
    Value combo = Value::MakeObject();
    combo["kind"] = "combo";
    combo["items"] = Texts({"All", "Some", "None"});
    combo["text"] = "Some";
    combo["enabled"] = true;
    combo["visible"] = true;
    combo["page"] = "Second";
    EXPECT_EQ(Of(After("combo Combo_Filter Some"), "Combo_Filter"), combo);
    EXPECT_EQ(Of(After("page First"), "PageControl")["pages"], Texts({"First", "Second"}))
        << "a hidden page has no tab";

    // Check box, and the menu rebuilt from the form's state when it opened.
    EXPECT_EQ(Of(After("check Check_Option on"), "Check_Option")["checked"], Value(true));
    ASSERT_EQ(person.menus.size(), 1u);
    EXPECT_EQ(person.menus[0].control, "Label_Info");
    Value::Array items = person.menus[0].items.AsArray();
    ASSERT_EQ(items.size(), 4u) << "the hidden item is not shown";
    EXPECT_EQ(items[0]["caption"], Value("&Refresh"));
    EXPECT_EQ(items[1], Value("-"));
    Value::Array sub = items[2]["items"].AsArray();
    ASSERT_EQ(sub.size(), 2u);
    EXPECT_EQ(sub[0]["caption"], Value("&New"));
    EXPECT_EQ(sub[1]["caption"], Value("Disabled Item"));
    EXPECT_EQ(sub[1]["enabled"], Value(false));
    EXPECT_EQ(items[3]["checked"], Value(true)) << "rebuilt after the box was checked";

    // The panel embeds the preview when clicked; the person selects pads in it.
    EXPECT_EQ(Of(After("menu Label_Info Sub>&New"), "PreviewPanel")["kind"], Value("panel"));
    Value preview = Of(After("preview-select P1,P3"), "PreviewPanel");
    EXPECT_EQ(preview["kind"], Value("preview"));
    EXPECT_EQ(preview["caption"], Value("U7"));
    EXPECT_EQ(preview["component"], Value("U7"));
    EXPECT_EQ(preview["selectedPads"], Texts({"P1", "P3"}));
    EXPECT_EQ(form.footprint.clicks, 0) << "the view was embedded by the click, not before it";

    // The one-shot timer started by the check box falls due only after 10 ms have passed.
    EXPECT_EQ(person.taken[7].action, "wait 5");
    EXPECT_EQ(Of(person.taken[7].view, "Label_Info")["caption"], Value("Info"));
    EXPECT_EQ(Of(person.taken[8].view, "Label_Info")["caption"], Value("fired at 10"));

    // Shown and closed, each with its snapshot.
    const auto& seen = person.FormsSeen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, "shown");
    EXPECT_EQ(seen[0].view.formClass, "TSmallTestForm");
    EXPECT_EQ(seen[0].view.caption, "Small Test Form");
    EXPECT_EQ(Of(seen[0].view, "Check_Option")["checked"], Value(false));
    EXPECT_EQ(Of(seen[0].view, "Button_OK")["default"], Value(true));
    EXPECT_EQ(Of(seen[0].view, "Button_Apply")["visible"], Value(false));
    EXPECT_EQ(seen[1].phase, "closed");
    EXPECT_EQ(seen[1].result, "OK");
    EXPECT_EQ(Of(seen[1].view, "Label_Info")["caption"], Value("fired at 10"));
}

TEST_F(FormDriving, SnapshotsListControlsInTheOrderMadeWithTheirShapes) {
    SmallTestForm form;
    platform::FormView view = form.View();
    std::vector<std::string> names;
    for (const auto& [name, record] : view.controls.AsObject()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"PageControl", "Check_Option", "Check_Locked",
                                        "Combo_Filter", "Label_Info", "PreviewPanel", "Button_OK",
                                        "Button_Cancel", "Button_Apply", "Button_Locked"}));
    Value button = Value::MakeObject();
    button["kind"] = "button";
    button["caption"] = "Cancel";
    button["enabled"] = true;
    button["visible"] = true;
    EXPECT_EQ(form.View().controls["Button_Cancel"], button) << "no default mark, no page";
    Value check = Value::MakeObject();
    check["kind"] = "check";
    check["caption"] = "Locked";
    check["checked"] = false;
    check["enabled"] = false;
    check["visible"] = true;
    check["page"] = "First";
    EXPECT_EQ(form.View().controls["Check_Locked"], check);
}

TEST_F(FormDriving, WhenTheActionsRunOutTheFormClosesAsItsCloseBoxWould) {
    SmallTestForm form;
    person.Act("check Check_Option on");
    int closes = 0;
    form.onClose = [&] { ++closes; };

    EXPECT_EQ(form.ShowModal(), "Cancel");
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(person.FormsSeen().size(), 2u);
    EXPECT_EQ(person.FormsSeen()[1].result, "Cancel");
    EXPECT_EQ(Of(person.FormsSeen()[1].view, "Check_Option")["checked"], Value(true));
}

TEST_F(FormDriving, CheckingABoxThatIsAlreadySoChangesNothing) {
    SmallTestForm form;
    person.Act("check Check_Option off").Act("check Check_Option on").Act("check Check_Option on");
    form.ShowModal();
    EXPECT_EQ(form.log, (std::vector<std::string>{"option on"}));
}

TEST_F(FormDriving, OnShowRunsBeforeThePersonSeesTheForm) {
    SmallTestForm form;
    form.onShow = [&] { form.info.SetCaption("shown"); };
    form.ShowModal();
    EXPECT_EQ(Of(person.FormsSeen()[0].view, "Label_Info")["caption"], Value("shown"));
}

TEST_F(FormDriving, ACloseQueryKeepsTheFormOpenUntilItAgrees) {
    SmallTestForm form;
    int asked = 0;
    form.onCloseQuery = [&] { return ++asked > 1; };
    person.Act("press Cancel").Act("check Check_Option on").Act("press OK");

    EXPECT_EQ(form.ShowModal(), "OK");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form.log, (std::vector<std::string>{"option on"}))
        << "the form stayed open for the action after the refused close";
}

TEST_F(FormDriving, AFormThatRefusesToCloseWithNobodyLeftToActEndsTheCommand) {
    SmallTestForm form;
    form.onCloseQuery = [] { return false; };
    EXPECT_THROW(form.ShowModal(), platform::NoAnswer);
}

TEST_F(FormDriving, AClickHookMayTakeBackTheButtonsModalResult) {
    SmallTestForm form;
    int presses = 0;
    form.ok.onClick = [&] {
        if (++presses == 1) form.SetModalResult("");
    };
    person.Act("press OK").Act("check Check_Option on").Act("press OK");
    EXPECT_EQ(form.ShowModal(), "OK");
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(form.log, (std::vector<std::string>{"option on"}));
}

TEST_F(FormDriving, AModalResultSetByCodeClosesTheFormWithThatResult) {
    SmallTestForm form;
    form.filter.onChange = [&] { form.SetModalResult("Retry"); };
    person.Act("page Second").Act("combo Combo_Filter None").Act("press OK");
    EXPECT_EQ(form.ShowModal(), "Retry");
    EXPECT_EQ(person.taken.size(), 2u) << "the form closed before the next action";
}

TEST_F(FormDriving, ATimerThatIsDueFiresBeforeTheNextAction) {
    SmallTestForm form;
    form.option.SetChecked(true);  // starts the one-shot timer at tick 0
    platform::AdvanceTicks(10);    // time passed elsewhere, with nothing processed yet
    person.Act("page Second");
    form.ShowModal();
    ASSERT_FALSE(person.taken.empty());
    EXPECT_EQ(Of(person.taken[0].view, "Label_Info")["caption"], Value("fired at 10"));
}

TEST_F(FormDriving, ButtonsArePressedByCaptionWithOrWithoutTheirAccelerator) {
    SmallTestForm form;
    form.ok.SetCaption("&OK");
    person.Act("press OK");
    EXPECT_EQ(form.ShowModal(), "OK");
}

TEST_F(FormDriving, NestedFormsEachGetTheirOwnActions) {
    SmallTestForm outer;
    SmallTestForm inner;
    inner.SetCaption("Inner");
    std::string innerResult;
    outer.ok.SetModalResult("");
    outer.ok.onClick = [&] { innerResult = inner.ShowModal(); };
    person.Act("press OK").Act("press Cancel").Act("press Cancel");

    EXPECT_EQ(outer.ShowModal(), "Cancel");
    EXPECT_EQ(innerResult, "Cancel");
    const auto& seen = person.FormsSeen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].view.caption, "Inner");
    EXPECT_EQ(seen[2].view.caption, "Inner");
    EXPECT_EQ(seen[2].phase, "closed");
    EXPECT_EQ(seen[3].view.caption, "Small Test Form");
}

TEST(FormMaking, AControlNameUsedTwiceIsRefused) {
    ui::Form form("TForm", "Form");
    form.Add<ui::Label>("Label1", "a");
    EXPECT_THROW(form.Add<ui::Label>("Label1", "b"), std::logic_error);
    EXPECT_THROW(form.Add<ui::Label>("", "b"), std::logic_error);
    EXPECT_EQ(form.Controls().size(), 1u);
}

}  // namespace
}  // namespace tessaro::test
