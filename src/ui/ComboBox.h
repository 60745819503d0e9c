// A drop-down list: the person chooses one of its items by text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

class ComboBox : public Control {
  public:
    using Control::Control;

    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(std::string item) { items_.push_back(std::move(item)); }
    // Removes one item; the chosen item stays chosen, and removing it chooses none.
    void DeleteItem(int index);
    void ClearItems();

    // -1: nothing chosen.
    int ItemIndex() const { return index_; }
    // Set by code: the change hook does not run; an index out of range chooses nothing.
    void SetItemIndex(int index);
    // The chosen item's text, empty when none is chosen.
    std::string Text() const;

    // The person chooses an item: the change hook runs when the choice changed.
    std::string Choose(const std::string& item);
    std::function<void()> onChange;

    platform::Value Snapshot() const override;
    // "combo NAME ITEM".
    std::string Act(const Action& action) override;

  private:
    std::vector<std::string> items_;
    int index_ = -1;
};

}  // namespace ui
