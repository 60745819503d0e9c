// A control that shows a caption of its own (button, check box, label, panel).
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class CaptionedControl : public Control {
  public:
    CaptionedControl(std::string name, std::string caption)
        : Control(std::move(name)), caption_(std::move(caption)) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

  protected:
    // A snapshot record of this kind with the caption.
    platform::Value CaptionedRecord(const char* kind) const {
        platform::Value record = Record(kind);
        record["caption"] = caption_;
        return record;
    }

  private:
    std::string caption_;
};

}  // namespace ui
