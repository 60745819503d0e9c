// The base of every control on a form: a component name the person's actions use, the
// enabled and visible switches, the form that owns it, the page it sits on, the context menu
// it carries, and its state as the person sees it.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

namespace ui {

class Form;
class Page;
class PopupMenu;

// One of the person's actions, split into words: "edit PinGrid 12 Pin Group=3" is verb
// "edit", control "PinGrid", and the rest as the verb's parser split it (docs/forms.md).
struct Action {
    std::string text;  // as the person gave it
    std::string verb;
    std::string control;            // empty for verbs that name no control (page, press, wait)
    std::vector<std::string> args;  // the verb's remaining words

    bool operator==(const Action&) const = default;
};

class Control {
  public:
    explicit Control(std::string name) : name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The form that owns the control (set when the form creates it); nullptr before.
    Form* OwnerForm() const { return owner_; }
    // The page the control sits on; nullptr when it sits on the form itself.
    const Page* OnPage() const { return page_; }
    void PlaceOn(const Page* page) { page_ = page; }
    // The context menu opened by the person's "menu" action; the form owns it.
    PopupMenu* ContextMenu() const { return menu_; }
    void SetContextMenu(PopupMenu* menu) { menu_ = menu; }

    // The state in the snapshot shapes of docs/forms.md, starting with "kind".
    virtual platform::Value Snapshot() const = 0;
    // Snapshot() with the fields every control shares: "enabled", "visible" and "page".
    platform::Value View() const;
    // Carries out an action addressed to this control: empty when done, else the reason it
    // was refused ("no such row 12", "menu item is disabled", ...).
    virtual std::string Act(const Action& action);

  protected:
    // A snapshot record that starts with its kind ("grid", "combo", ...).
    static platform::Value Record(const char* kind);

  private:
    friend class Form;
    std::string name_;
    bool enabled_ = true;
    bool visible_ = true;
    Form* owner_ = nullptr;
    const Page* page_ = nullptr;
    PopupMenu* menu_ = nullptr;
};

}  // namespace ui
