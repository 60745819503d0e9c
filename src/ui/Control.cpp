#include "ui/Control.h"

#include "ui/PageControl.h"

namespace ui {

platform::Value Control::View() const {
    platform::Value record = Snapshot();
    // The shared fields are the form's to tell, whatever a control's own snapshot says.
    record["enabled"] = enabled_;
    record["visible"] = visible_;
    if (page_) record["page"] = page_->Caption();
    return record;
}

std::string Control::Act(const Action& action) {
    return "no such action '" + action.verb + "' on " + name_;
}

platform::Value Control::Record(const char* kind) {
    platform::Value record = platform::Value::MakeObject();
    record["kind"] = kind;
    return record;
}

}  // namespace ui
