// The base of every control on a form: a component name the person's actions use, the
// enabled and visible switches, and the control's state as the person sees it.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

namespace ui {

class Form;

// One of the person's actions, split into words: "edit PinGrid 12 Pin Group=3" is verb
// "edit", control "PinGrid", and the rest as the verb's parser split it (docs/forms.md).
struct Action {
    std::string text;  // as the person gave it
    std::string verb;
    std::string control;            // empty for verbs that name no control (page, press, wait)
    std::vector<std::string> args;  // the verb's remaining words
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

    // The state in the snapshot shapes of docs/forms.md.
    virtual platform::Value Snapshot() const = 0;
    // Carries out an action addressed to this control: empty when done, else the reason it
    // was refused ("no such row 12", "menu item is disabled", ...).
    virtual std::string Act(const Action& action);

  private:
    std::string name_;
    bool enabled_ = true;
    bool visible_ = true;
};

inline std::string Control::Act(const Action& action) {
    return "no such action '" + action.verb + "' on " + name_;
}

}  // namespace ui
