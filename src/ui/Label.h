// A line of text on a form.
#pragma once

#include <string>

#include "ui/CaptionedControl.h"

namespace ui {

class Label : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;

    platform::Value Snapshot() const override { return CaptionedRecord("label"); }
};

}  // namespace ui
