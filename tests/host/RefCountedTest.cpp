// The two reference-counting lifetimes: host-owned objects that only count (and show up in
// the program's tally), and handed-out objects that go with their last Release.
#include <gtest/gtest.h>

#include "host/Plugin.h"
#include "host/RefCounted.h"

namespace tessaro::test {
namespace {

// Two interfaces on one object, as the server module has, so that a reference taken
// through one and given back through the other meets the same count.
template <class Counting>
class TwoInterfaces : public Counting {
  public:
    // Every interface method is a stub that succeeds, except QueryInterface, which refuses every
    // interface, so only the counting inherited from Counting is exercised.
    host::Status QueryInterface(const host::Guid&, void**) override { return host::E_NOINTERFACE; }
    host::Status Count(std::int32_t*) override { return host::S_OK; }
    host::Status Item(std::int32_t, host::IUnknown**) override { return host::S_OK; }
    host::Status GetOptionsPage(const char16_t*, host::IUnknown**) override { return host::S_OK; }
    host::Status OptionsPageChanged() override { return host::S_OK; }
    host::Status OptionsPageApplied() override { return host::S_OK; }
};

using HostObject = TwoInterfaces<host::HostOwnedCount<host::IInterfaceList, host::IOptionsPage>>;

// It is final and has a private destructor, so it can only be made with new and can only end
// through its own Release; the destructor sets the caller's flag so a test can see exactly when
// that happens.
class HandedObject final
    : public TwoInterfaces<host::FreedOnLastRelease<host::IInterfaceList, host::IOptionsPage>> {
  public:
    explicit HandedObject(bool& gone) : gone_(gone) {}

  private:
    ~HandedObject() override { gone_ = true; }
    // Refers to the test's own bool, which must outlive the object.
    bool& gone_;
};

// Returns the tally's change since start, so references held before the test began do not disturb
// the comparison; the second field counts Releases that found nothing held.
host::HostReferenceTally Since(const host::HostReferenceTally& start) {
    return host::HostReferences() - start;
}

TEST(HostOwnedCount, CountsEveryReferenceInTheProgramsTally) {
    const host::HostReferenceTally start = host::HostReferences();
    HostObject object;
    host::IInterfaceList* control = &object;
    host::IOptionsPage* page = &object;
    // Each AddRef, whichever interface it comes through, raises the one shared count and returns
    // the new count: 1, then 2.
    EXPECT_EQ(control->AddRef(), 1u);
    EXPECT_EQ(page->AddRef(), 2u);
    EXPECT_EQ(Since(start), (host::HostReferenceTally{2, 0}));
    EXPECT_EQ(control->Release(), 1u);
    EXPECT_EQ(object.References(), 1u);
    EXPECT_EQ(page->Release(), 0u);
    EXPECT_EQ(Since(start), (host::HostReferenceTally{0, 0}));
}

TEST(HostOwnedCount, AReleaseOfNothingHeldStaysAtZeroAndIsTallied) {
    const host::HostReferenceTally start = host::HostReferences();
    HostObject object;
    object.AddRef();
    // The first Release takes the count from 1 to 0; the second finds nothing held, stays at 0
    // instead of wrapping the unsigned count, and adds one to the tally's second field.
    EXPECT_EQ(object.Release(), 0u);
    EXPECT_EQ(object.Release(), 0u);
    EXPECT_EQ(object.References(), 0u);
    EXPECT_EQ(Since(start), (host::HostReferenceTally{0, 1}));
    object.AddRef();  // a later reference is counted from zero, not from a wrapped count
    EXPECT_EQ(object.References(), 1u);
    object.Release();
}

TEST(HostOwnedCount, ReferencesLeaveTheTallyWithTheirObject) {
    const host::HostReferenceTally start = host::HostReferences();
    {
        HostObject object;
        object.AddRef();
        object.AddRef();
        // The copy starts with no references of its own and adds nothing to the tally, which stays
        // at the original's 2.
        HostObject copy(object);
        EXPECT_EQ(copy.References(), 0u) << "nobody holds a new copy";
        EXPECT_EQ(Since(start).outstanding, 2);
    }
    // The original went out of scope still holding two references; its destruction takes them out
    // of the tally, so the net change is zero.
    EXPECT_EQ(Since(start), (host::HostReferenceTally{0, 0}));
}

TEST(FreedOnLastRelease, GoesWithTheLastReferenceWhicheverInterfaceGivesItBack) {
    bool gone = false;
    // The test never deletes it: the last Release through either interface frees it and sets gone.
    auto* object = new HandedObject(gone);
    host::IInterfaceList* control = object;
    host::IOptionsPage* page = object;
    EXPECT_EQ(control->AddRef(), 1u);
    EXPECT_EQ(page->AddRef(), 2u);
    EXPECT_EQ(control->Release(), 1u);
    EXPECT_FALSE(gone);
    EXPECT_EQ(page->Release(), 0u);
    EXPECT_TRUE(gone);
}

TEST(FreedOnLastRelease, AReleaseOfANeverCountedObjectKeepsIt) {
    bool gone = false;
    host::Ref<HandedObject> held;
    {
        auto* object = new HandedObject(gone);
        // A Release at count zero returns 0 and does not free the object, so the Ref below can
        // still take it; assigning to the Ref takes a counted reference, and reset gives back the
        // last one, which frees it.
        EXPECT_EQ(object->Release(), 0u);
        EXPECT_FALSE(gone);
        held = object;
    }
    EXPECT_FALSE(gone);
    held.reset();
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace tessaro::test
