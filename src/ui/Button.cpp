/*
 * Presses a button, records it in snapshots, and answers the "click" verb, passing any other verb
 * to Control::Act for refusal.
 */
#include "ui/Button.h"

#include "ui/Form.h"

namespace ui {

void Button::Click() {
    if (!modalResult_.empty() && OwnerForm()) OwnerForm()->SetModalResult(modalResult_);
    if (onClick) onClick();
}

platform::Value Button::Snapshot() const {
    platform::Value record = CaptionedRecord("button");
    // Only a default button carries the field; other buttons omit it.
    if (default_) record["default"] = true;
    return record;
}

std::string Button::Act(const Action& action) {
    if (action.verb != "click") return Control::Act(action);
    Click();
    return "";
}

}  // namespace ui
