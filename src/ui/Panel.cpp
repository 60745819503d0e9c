/*
 * Forwards clicks, selections and snapshot fields to the hosted view when one is embedded, and
 * otherwise acts as a plain captioned area.
 */
#include "ui/Panel.h"

namespace ui {

void Panel::Click() {
    if (view_) view_->Clicked();
    if (onClick) onClick();
}

std::string Panel::SelectInView(const std::vector<std::string>& items) {
    if (!view_) return "no such preview in " + Name();
    return view_->SelectItems(items);
}

platform::Value Panel::Snapshot() const {
    platform::Value record = CaptionedRecord(view_ ? "preview" : "panel");
    if (view_) {
        platform::Value fields = view_->Snapshot();
        // The view's object fields are merged in, except its kind, so the record stays a preview;
        // a snapshot that is not an object adds nothing.
        if (fields.kind() == platform::Value::Kind::Object)
            for (const auto& [key, value] : fields.AsObject())
                if (key != "kind") record[key] = value;
    }
    return record;
}

std::string Panel::Act(const Action& action) {
    if (action.verb != "click") return Control::Act(action);
    Click();
    return "";
}

}  // namespace ui
