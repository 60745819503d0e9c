// A push button. The person presses it by its caption; a button with a modal result ends
// its form's modal loop with that result ("OK", "Cancel", ...).
#pragma once

#include <functional>
#include <string>

#include "ui/CaptionedControl.h"

namespace ui {

class Button : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;

    // Enter presses the default button, Escape the cancel button.
    bool IsDefault() const { return default_; }
    void SetDefault(bool isDefault) { default_ = isDefault; }
    bool IsCancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }
    // Empty: pressing the button leaves the form open.
    const std::string& ModalResult() const { return modalResult_; }
    void SetModalResult(std::string result) { modalResult_ = std::move(result); }

    // The press: the form takes the button's modal result first, so the click hook may
    // take it back (SetModalResult("") on the form) and keep the form open.
    void Click();
    std::function<void()> onClick;

    platform::Value Snapshot() const override;
    // "click": the same as pressing it.
    std::string Act(const Action& action) override;

  private:
    bool default_ = false;
    bool cancel_ = false;
    std::string modalResult_;
};

}  // namespace ui
