// The counting base of the host interface doubles: the test owns each double, so references
// are only counted (and show up in the host's reference tally), never freed. The doubles
// answer no interface queries.
#pragma once

#include "host/HostTypes.h"
#include "host/RefCounted.h"

namespace tessaro::test {

template <class... Interfaces>
class Counted : public host::HostOwnedCount<Interfaces...> {
  public:
    host::Status QueryInterface(const host::Guid&, void** out) override {
        *out = nullptr;
        return host::E_NOINTERFACE;
    }
};

}  // namespace tessaro::test
