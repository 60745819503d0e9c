/*
 * Builds the test form's controls and wires their hooks, each hook appending a line to `log` so a
 * test can read what ran and in what order. The controls are created in the initializer list and
 * then placed on pages. The option check box arms the one-shot timer, whose handler disarms it and
 * writes the tick count into the info label. The label's popup menu is cleared and rebuilt on
 * every opening, and each opening is counted in menuOpenings.
 */
#include "support/SmallTestForm.h"

#include "platform/Platform.h"

namespace tessaro::test {

SmallTestForm::SmallTestForm()
    : ui::Form("TSmallTestForm", "Small Test Form"),
      pages(Add<ui::PageControl>("PageControl")),
      option(Add<ui::CheckBox>("Check_Option", "Option")),
      locked(Add<ui::CheckBox>("Check_Locked", "Locked")),
      filter(Add<ui::ComboBox>("Combo_Filter")),
      info(Add<ui::Label>("Label_Info", "Info")),
      preview(Add<ui::Panel>("PreviewPanel", "Click To Show Footprint")),
      ok(Add<ui::Button>("Button_OK", "OK")),
      cancel(Add<ui::Button>("Button_Cancel", "Cancel")),
      oneShot(AddTimer()) {
    ui::Page& first = pages.AddPage("First");
    ui::Page& second = pages.AddPage("Second");
    // Third is hidden at once and gets no controls.
    pages.AddPage("Third").SetVisible(false);
    pages.onChange = [this] { log.push_back("page " + pages.ActivePage()->Caption()); };

    option.PlaceOn(&first);
    option.onClick = [this] {
        log.push_back(option.Checked() ? "option on" : "option off");
        // Every click arms the timer, whether the box was just checked or unchecked.
        oneShot.SetEnabled(true);
    };
    locked.PlaceOn(&first);
    locked.SetEnabled(false);

    filter.PlaceOn(&second);
    for (const char* item : {"All", "Some", "None"}) filter.AddItem(item);
    filter.SetItemIndex(0);
    filter.onChange = [this] { log.push_back("filter " + filter.Text()); };

    ui::PopupMenu& menu = AddPopupMenu();
    menu.onPopup = [this](ui::PopupMenu& m) {
        ++menuOpenings;
        // Clearing first keeps repeated openings from piling up duplicate items.
        m.Clear();
        m.Add("&Refresh", [this](ui::MenuItem&) { log.push_back("refresh"); });
        m.Add("-");
        ui::MenuItem& sub = m.Add("Sub");
        sub.Add("&New", [this](ui::MenuItem&) { log.push_back("new"); });
        sub.Add("Disabled Item", [this](ui::MenuItem&) { log.push_back("disabled ran"); })
            .SetEnabled(false);
        // Rebuilt from the form's state: the mark follows the check box.
        m.Add("Option Shown").SetChecked(option.Checked());
        m.Add("Hidden", [this](ui::MenuItem&) { log.push_back("hidden ran"); }).SetVisible(false);
    };
    info.SetContextMenu(&menu);

    preview.onClick = [this] {
        // The panel embeds the form's own `footprint` member, so the preview lives as long as the
        // form.
        preview.Embed(&footprint);
        preview.SetCaption("U7");
    };

    ok.SetModalResult("OK");
    ok.SetDefault(true);
    cancel.SetModalResult("Cancel");
    cancel.SetCancel(true);
    // Apply and the disabled Locked button have no member references and can only be reached by
    // name.
    Add<ui::Button>("Button_Apply", "Apply").SetVisible(false);
    Add<ui::Button>("Button_Locked", "Locked").SetEnabled(false);

    oneShot.SetInterval(10);
    oneShot.SetEnabled(false);
    oneShot.onTimer = [this] {
        // Disabling the timer before anything else makes it fire once per arming.
        oneShot.SetEnabled(false);
        info.SetCaption("fired at " + std::to_string(platform::Ticks()));
    };
}

}  // namespace tessaro::test
