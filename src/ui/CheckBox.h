// A check box with a caption.
#pragma once

#include <functional>
#include <string>

#include "ui/Control.h"

namespace ui {

class CheckBox : public Control {
  public:
    CheckBox(std::string name, std::string caption)
        : Control(std::move(name)), caption_(std::move(caption)) {}

    const std::string& Caption() const { return caption_; }
    bool Checked() const { return checked_; }
    // A change runs the click hook, whether the person or code made it, so that settings
    // read into the box take effect as a click would; setting the same state runs nothing.
    void SetChecked(bool checked);
    std::function<void()> onClick;

    platform::Value Snapshot() const override;
    // "check NAME on|off".
    std::string Act(const Action& action) override;

  private:
    std::string caption_;
    bool checked_ = false;
};

}  // namespace ui
