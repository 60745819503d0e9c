// A check box with a caption.
#pragma once

#include <functional>
#include <string>

#include "ui/CaptionedControl.h"

namespace ui {

class CheckBox : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;

    bool Checked() const { return checked_; }
    // A change runs the click hook, whether the person or code made it, so that settings
    // read into the box take effect as a click would; setting the same state runs nothing.
    void SetChecked(bool checked);
    std::function<void()> onClick;

    platform::Value Snapshot() const override;
    // "check NAME on|off".
    std::string Act(const Action& action) override;

  private:
    bool checked_ = false;
};

}  // namespace ui
