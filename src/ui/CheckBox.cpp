/*
 * Changes, records and acts on a check box's state, running the click hook only when the state
 * really changes.
 */
#include "ui/CheckBox.h"

namespace ui {

void CheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    if (onClick) onClick();
}

platform::Value CheckBox::Snapshot() const {
    platform::Value record = CaptionedRecord("check");
    record["checked"] = checked_;
    return record;
}

std::string CheckBox::Act(const Action& action) {
    if (action.verb != "check") return Control::Act(action);
    if (action.args.size() != 1)
        return "malformed action: a check box takes on or off: check " + Name() + " on|off";
    // Any word but "on" unchecks, so "check X yes" clears the box.
    SetChecked(action.args[0] == "on");
    return "";
}

}  // namespace ui
