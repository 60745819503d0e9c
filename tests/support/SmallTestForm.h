// A small form with one of each control the toolkit offers, for driving through the person's
// actions: a page control with pages "First" and "Second" (and a hidden "Third"), a check box
// that starts a 10 ms one-shot timer, a combo on the second page, a label whose context menu
// is rebuilt each time it opens (with a sub-menu, a disabled and a hidden item), a panel that
// embeds a fake footprint preview when clicked, and OK, Cancel, a hidden and a disabled
// button. What the hooks did is kept in `log`.
#pragma once

#include <string>
#include <vector>

#include "support/doubles/FakePreview.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"

namespace tessaro::test {

class SmallTestForm : public ui::Form {
  public:
    SmallTestForm();

    ui::PageControl& pages;
    ui::CheckBox& option;
    ui::CheckBox& locked;
    ui::ComboBox& filter;
    ui::Label& info;
    ui::Panel& preview;
    ui::Button& ok;
    ui::Button& cancel;
    ui::Timer& oneShot;
    FakePreview footprint{"U7", {"P1", "P2", "P3"}};
    std::vector<std::string> log;
    int menuOpenings = 0;
};

}  // namespace tessaro::test
