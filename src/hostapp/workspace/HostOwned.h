// The identity every host-owned object of the workspace, client and schematic shares. The
// host keeps its documents and their objects alive while the application lives, so the
// plug-in's counted references only count: a last Release never frees anything the host
// still lists.
#pragma once

#include "host/HostTypes.h"
#include "host/RefCounted.h"

namespace hostapp::ws {

template <class Interface>
class HostOwned : public host::HostOwnedCount<Interface> {
  public:
    host::Status QueryInterface(const host::Guid& iid, void** out) override {
        if (!out) return host::E_POINTER;
        *out = nullptr;
        if (iid == host::IID_IUnknown) {
            *out = static_cast<host::IUnknown*>(this);
            this->AddRef();
            return host::S_OK;
        }
        return host::E_NOINTERFACE;
    }
};

}  // namespace hostapp::ws
