// A line of text on a form.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

class Label : public Control {
  public:
    Label(std::string name, std::string caption)
        : Control(std::move(name)), caption_(std::move(caption)) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    platform::Value Snapshot() const override {
        platform::Value record = Record("label");
        record["caption"] = caption_;
        return record;
    }

  private:
    std::string caption_;
};

}  // namespace ui
