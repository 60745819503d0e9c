// The host's footprint view as the toolkit embeds it in a form's panel: what it shows, for
// snapshots and pictures, and the person's pad selections passed on to the host's view (whose
// listener then tells the dialog).
#pragma once

#include <string>
#include <vector>

#include "host/Pcb.h"
#include "ui/EmbeddedView.h"

namespace tessaro {

class FootprintPreview : public ui::EmbeddedView {
  public:
    // Holds a counted reference to the view for as long as the preview lives.
    explicit FootprintPreview(host::IPCB_FootprintView* view) : view_(view) {}

    // "component", "selectedPads", "padColours" {pad: colour} and "pads" [{"name", "x", "y",
    // "width", "height", "shape"}], lengths in millimetres as decimal texts.
    platform::Value Snapshot() const override;
    // Refused ("no such pad ...") when a name is not a pad of the shown component.
    std::string SelectItems(const std::vector<std::string>& items) override;

    host::IPCB_FootprintView* View() const { return view_.get(); }

  private:
    host::Ref<host::IPCB_FootprintView> view_;
};

// A length in board units as millimetres to 0.1 micrometre, without trailing zeros ("1.27").
std::string MillimetreText(std::int32_t units);

}  // namespace tessaro
