// A footprint view's selection listener that keeps the last pad text it was told.
#pragma once

#include <string>

#include "host/Pcb.h"
#include "host/RefCounted.h"
#include "platform/Platform.h"

namespace tessaro::test {

class PadSelectionListener : public host::FreedOnLastRelease<host::IModelEditorSelectionListener> {
  public:
    explicit PadSelectionListener(std::string& told) : told_(told) {}
    host::Status QueryInterface(const host::Guid&, void** out) override {
        *out = nullptr;
        return host::E_NOINTERFACE;
    }
    host::Status PadsSelected(const std::u16string& pads) override {
        told_ = platform::Narrow(pads);
        return host::S_OK;
    }

  private:
    std::string& told_;
};

}  // namespace tessaro::test
