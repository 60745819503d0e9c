// A context menu: items with caption, enabled, visible and checked switches, sub-items and a
// click hook; the caption "-" is a separator. The open hook runs each time the menu opens,
// so a form can rebuild the items from its current state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace ui {

class MenuItem {
  public:
    explicit MenuItem(std::string caption) : caption_(std::move(caption)) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool IsSeparator() const { return caption_ == "-"; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    // A number the form keeps with the item (a column's index, a group's number, ...).
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Adds a sub-item (owned by this item) and returns it.
    MenuItem& Add(std::string caption, std::function<void(MenuItem&)> onClick = {});
    void Clear() { items_.clear(); }
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }

    std::function<void(MenuItem&)> onClick;

  private:
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    int tag_ = 0;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

class PopupMenu {
  public:
    MenuItem& Add(std::string caption, std::function<void(MenuItem&)> onClick = {}) {
        return root_.Add(std::move(caption), std::move(onClick));
    }
    void Clear() { root_.Clear(); }
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return root_.Items(); }
    // Runs when the menu opens, before the person sees it.
    std::function<void(PopupMenu&)> onPopup;

    // Opens the menu: the open hook runs, then the items as the person sees them come back:
    // visible items only, as {"caption","enabled","checked","items"} records, separators "-".
    platform::Value Open();
    // Chooses the item at the caption path (captions as shown, "&" kept, ">" between
    // levels) and runs its click hook: empty when done, else the reason.
    std::string Choose(const std::string& path);

  private:
    MenuItem root_{""};
};

}  // namespace ui
