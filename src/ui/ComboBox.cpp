/*
 * Keeps a combo box's item list and chosen index consistent through deletions and clears, and
 * turns the person's "combo" action into a choice by item text.
 */
#include "ui/ComboBox.h"

namespace ui {

void ComboBox::DeleteItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    items_.erase(items_.begin() + index);
    // Example: items a,b,c with index 2 chosen; deleting 0 shifts the index to 1, still c, while
    // deleting 2 chooses none.
    if (index_ == index)
        index_ = -1;
    else if (index_ > index)
        --index_;
}

void ComboBox::ClearItems() {
    items_.clear();
    index_ = -1;
}

void ComboBox::SetItemIndex(int index) {
    index_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
}

std::string ComboBox::Text() const {
    return index_ >= 0 ? items_[static_cast<std::size_t>(index_)] : std::string();
}

std::string ComboBox::Choose(const std::string& item) {
    // When texts repeat, the first equal item wins; choosing the item already chosen runs no hook.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] != item) continue;
        if (index_ == static_cast<int>(i)) return "";
        index_ = static_cast<int>(i);
        if (onChange) onChange();
        return "";
    }
    // An unknown item leaves the choice unchanged and becomes the refusal text.
    return "no such item " + item + " in " + Name();
}

platform::Value ComboBox::Snapshot() const {
    platform::Value record = Record("combo");
    platform::Value items = platform::Value::MakeArray();
    for (const auto& item : items_) items.Push(item);
    record["items"] = std::move(items);
    record["text"] = Text();
    return record;
}

std::string ComboBox::Act(const Action& action) {
    if (action.verb != "combo") return Control::Act(action);
    return Choose(action.args.at(0));
}

}  // namespace ui
