/*
 * Walks the item tree in two ways. Open lays out the visible items recursively for the person.
 * Choose follows a caption path down the same tree, checking visibility and enabled state at each
 * level before running the leaf's hook.
 */
#include "ui/PopupMenu.h"

#include "ui/ActionParser.h"

namespace ui {
namespace {

platform::Value Shown(const MenuItem& parent) {
    platform::Value items = platform::Value::MakeArray();
    for (const auto& item : parent.Items()) {
        // A hidden item is left out together with all its sub-items.
        if (!item->Visible()) continue;
        if (item->IsSeparator()) {
            items.Push("-");
            continue;
        }
        platform::Value record = platform::Value::MakeObject();
        record["caption"] = item->Caption();
        record["enabled"] = item->Enabled();
        record["checked"] = item->Checked();
        record["items"] = Shown(*item);
        items.Push(std::move(record));
    }
    return items;
}

}  // namespace

MenuItem& MenuItem::Add(std::string caption, std::function<void(MenuItem&)> onClick) {
    items_.push_back(std::make_unique<MenuItem>(std::move(caption)));
    items_.back()->onClick = std::move(onClick);
    return *items_.back();
}

platform::Value PopupMenu::Open() {
    if (onPopup) onPopup(*this);
    return Shown(root_);
}

std::string PopupMenu::Choose(const std::string& path) {
    const MenuItem* level = &root_;
    MenuItem* chosen = nullptr;
    // For example "File>Open" takes the steps "File" then "Open", each searched among the items of
    // the one before.
    for (const std::string& step : SplitAt(path, '>')) {
        // A further step below an item without sub-items is refused.
        if (chosen && chosen->Items().empty())
            return "no such menu item " + step + " under " + chosen->Caption();
        MenuItem* found = nullptr;
        for (const auto& item : level->Items())
            if (!item->IsSeparator() && item->Caption() == step) {
                found = item.get();
                // A hidden item may share its caption with a shown one: the shown one counts.
                if (found->Visible()) break;
            }
        if (!found) return "no such menu item " + step;
        if (!found->Visible()) return "menu item " + step + " is not visible";
        // Checked at each level, so a disabled parent blocks every item beneath it.
        if (!found->Enabled()) return "menu item " + step + " is disabled";
        chosen = found;
        level = found;
    }
    // Reached only when the path yields no steps.
    if (!chosen) return "no such menu item " + path;
    if (!chosen->Items().empty())
        return "menu item " + chosen->Caption() + " opens a sub-menu: choose one of its items";
    // The hook may rebuild the menu, freeing the item: it is called on a copy.
    auto onClick = chosen->onClick;
    if (onClick) onClick(*chosen);
    return "";
}

}  // namespace ui
