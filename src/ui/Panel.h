// A panel: a captioned area the person can click, which may host a view that another part
// of the program draws (the footprint preview). The view belongs to whoever embedded it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/CaptionedControl.h"
#include "ui/EmbeddedView.h"

namespace ui {

class Panel : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;

    // Not owned: the view's maker frees it, after the panel stops showing it (nullptr).
    EmbeddedView* HostedView() const { return view_; }
    void Embed(EmbeddedView* view) { view_ = view; }

    // The person clicks the panel: the hosted view hears of it, then the click hook runs.
    void Click();
    std::function<void()> onClick;
    // The person selects items in the hosted view: empty when done, else the reason.
    std::string SelectInView(const std::vector<std::string>& items);

    // Kind "preview" with the view's fields while a view is hosted, else "panel".
    platform::Value Snapshot() const override;
    // "click".
    std::string Act(const Action& action) override;

  private:
    EmbeddedView* view_ = nullptr;
};

}  // namespace ui
