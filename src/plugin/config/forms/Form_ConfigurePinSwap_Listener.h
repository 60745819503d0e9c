// The footprint preview's selection listener: passes the pads the user selected in the
// preview on to the component swap dialog. The host holds it counted; the dialog detaches it
// before it goes, so a late call reaches nothing.
#pragma once

#include <string>

#include "host/Pcb.h"
#include "host/RefCounted.h"

namespace tessaro {

class TConfigureComponentPinSwap;

class TModelEditorSelectionListener
    : public host::FreedOnLastRelease<host::IModelEditorSelectionListener> {
  public:
    explicit TModelEditorSelectionListener(TConfigureComponentPinSwap* dialog) : dialog_(dialog) {}
    host::Status QueryInterface(const host::Guid& iid, void** out) override;
    // Failures inside the dialog become an error code for the host.
    host::Status PadsSelected(const std::u16string& pads) override;
    void Detach() { dialog_ = nullptr; }

  private:
    TConfigureComponentPinSwap* dialog_;
};

}  // namespace tessaro
