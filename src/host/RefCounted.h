// Reference counting for the objects behind the host's interfaces, in the two lifetimes in
// use. Host-owned objects (documents, boards, pads, nets, schematic objects) count without
// ever freeing: the host keeps them alive while their document is open, and the count shows
// who still holds them. Objects the plug-in hands to the host (the server module, the router
// hook, interface lists) go with their last Release.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>

#include "host/HostTypes.h"

namespace host {

// One object's count. A Release that finds nothing held leaves it at zero, so a faulty
// caller cannot wrap it round into a count that never comes back.
class ReferenceCount {
  public:
    std::uint32_t Add() noexcept { return ++count_; }
    // False when nothing was held.
    bool Drop() noexcept {
        if (count_ == 0) return false;
        --count_;
        return true;
    }
    std::uint32_t Value() const noexcept { return count_; }

  private:
    std::uint32_t count_ = 0;
};

// What every host-owned object of this program is held by right now, for leak checks: code
// that gives back every reference it took leaves both figures where it found them.
struct HostReferenceTally {
    std::int64_t outstanding = 0;  // AddRefs not yet given back, on objects still alive
    std::int64_t unbalanced = 0;   // Releases of a reference nobody held
    friend bool operator==(const HostReferenceTally&, const HostReferenceTally&) = default;
    // What changed since an earlier tally.
    friend HostReferenceTally operator-(const HostReferenceTally& now,
                                        const HostReferenceTally& before) {
        return {now.outstanding - before.outstanding, now.unbalanced - before.unbalanced};
    }
    friend std::ostream& operator<<(std::ostream& os, const HostReferenceTally& t) {
        return os << t.outstanding << " outstanding, " << t.unbalanced << " unbalanced";
    }
};

namespace detail {
struct HostReferenceCounters {
    std::atomic<std::int64_t> outstanding{0};
    std::atomic<std::int64_t> unbalanced{0};
};
inline HostReferenceCounters& HostReferences() {
    static HostReferenceCounters counters;
    return counters;
}
}  // namespace detail

inline HostReferenceTally HostReferences() {
    const detail::HostReferenceCounters& c = detail::HostReferences();
    return {c.outstanding.load(std::memory_order_relaxed),
            c.unbalanced.load(std::memory_order_relaxed)};
}

// Host-owned: counts, never frees. A copy is a new object nobody holds yet.
template <class... Interfaces>
class HostOwnedCount : public Interfaces... {
  public:
    std::uint32_t AddRef() override {
        detail::HostReferences().outstanding.fetch_add(1, std::memory_order_relaxed);
        return count_.Add();
    }
    std::uint32_t Release() override {
        auto& tally = detail::HostReferences();
        if (count_.Drop()) {
            tally.outstanding.fetch_sub(1, std::memory_order_relaxed);
        } else {
            tally.unbalanced.fetch_add(1, std::memory_order_relaxed);
        }
        return count_.Value();
    }
    // References held on this object now.
    std::uint32_t References() const { return count_.Value(); }

  protected:
    HostOwnedCount() = default;
    HostOwnedCount(const HostOwnedCount& other) : Interfaces(other)... {}
    HostOwnedCount& operator=(const HostOwnedCount&) { return *this; }
    // The host may close a document while references to its objects are still held; the
    // tally counts living objects only, so their references leave with them.
    ~HostOwnedCount() override {
        detail::HostReferences().outstanding.fetch_sub(count_.Value(), std::memory_order_relaxed);
    }

  private:
    ReferenceCount count_;
};

// Freed on last release. The object is made with no reference; whoever makes it counts the
// first one for whoever receives it.
template <class... Interfaces>
class FreedOnLastRelease : public Interfaces... {
  public:
    FreedOnLastRelease(const FreedOnLastRelease&) = delete;
    FreedOnLastRelease& operator=(const FreedOnLastRelease&) = delete;

    std::uint32_t AddRef() override { return count_.Add(); }
    std::uint32_t Release() override {
        if (!count_.Drop()) return 0;  // never counted: nothing to give back
        const std::uint32_t left = count_.Value();
        if (left == 0) delete this;
        return left;
    }

  protected:
    FreedOnLastRelease() = default;
    ~FreedOnLastRelease() override = default;

  private:
    ReferenceCount count_;
};

}  // namespace host
