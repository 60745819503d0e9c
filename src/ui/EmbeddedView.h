// A view that another program part draws inside a form's panel (the host's footprint
// preview): the panel shows it, asks it for its state, and passes the person's selections in
// it on.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

namespace ui {

class EmbeddedView {
  public:
    virtual ~EmbeddedView() = default;
    // Record fields merged into the hosting panel's snapshot, e.g. "component",
    // "selectedPads", "padColours" and, for pictures, "pads" (docs/forms.md).
    virtual platform::Value Snapshot() const = 0;
    // The person selects these items in the view ("preview-select"): empty when done, else
    // the reason it was refused.
    virtual std::string SelectItems(const std::vector<std::string>& items) = 0;
    // The panel was clicked.
    virtual void Clicked() {}
};

}  // namespace ui
