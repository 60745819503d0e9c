// Schematic pins and components small enough to set up in one line, for the swap text
// tests: the attributes are stored exactly as written, like the host stores them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Sch.h"
#include "host/Workspace.h"
#include "platform/Platform.h"
#include "support/doubles/CountedDouble.h"

namespace tessaro::test {

// The five texts a pin stores, written and read back verbatim; `sequence` is the one behind
// SwapIdPartPin.
struct PinAttributes {
    std::string designator;
    std::string pinSwap;
    std::string partSwap;
    std::string sequence;
    std::string pairSwap;
};

// Each getter widens the stored text and each setter narrows it back, so a test sees what the code
// under test wrote as a plain std::string.
class FakeSchPin : public Counted<host::ISch_Pin> {
  public:
    explicit FakeSchPin(PinAttributes a) : attributes(std::move(a)) {}
    host::SchObjectKind ObjectId() override { return host::eSchPin; }
    std::u16string OwnerDocumentFullPath() override { return u"/designs/sheet.sch"; }
    std::u16string Designator() override { return platform::Widen(attributes.designator); }
    std::u16string Name() override { return u""; }
    // Together with FakeSchComponent::CurrentPartId returning 1, this places every pin on the
    // component's current part.
    int OwnerPartId() override { return 1; }
    std::u16string SwapIdPin() override { return platform::Widen(attributes.pinSwap); }
    void SetSwapIdPin(const std::u16string& v) override {
        attributes.pinSwap = platform::Narrow(v);
    }
    std::u16string SwapIdPart() override { return platform::Widen(attributes.partSwap); }
    void SetSwapIdPart(const std::u16string& v) override {
        attributes.partSwap = platform::Narrow(v);
    }
    std::u16string SwapIdPartPin() override { return platform::Widen(attributes.sequence); }
    void SetSwapIdPartPin(const std::u16string& v) override {
        attributes.sequence = platform::Narrow(v);
    }
    std::u16string SwapIdPair() override { return platform::Widen(attributes.pairSwap); }
    void SetSwapIdPair(const std::u16string& v) override {
        attributes.pairSwap = platform::Narrow(v);
    }

    PinAttributes attributes;
};

class FakeSchComponent : public Counted<host::ISch_Component> {
  public:
    // Creates one pin per entry, in the order given. The pins are held by unique_ptr, so the
    // ISch_Pin pointers handed out keep their addresses if the vector grows.
    explicit FakeSchComponent(const std::vector<PinAttributes>& pins) {
        for (const PinAttributes& p : pins) this->pins.push_back(std::make_unique<FakeSchPin>(p));
    }
    host::SchObjectKind ObjectId() override { return host::eSchComponent; }
    std::u16string OwnerDocumentFullPath() override { return u"/designs/sheet.sch"; }
    // Designator "U1" and unique id "ABC" match FakeProjectComponent, and "U1" is also
    // FakeNetItem's grouping value, so the schematic and project sides describe the same
    // component.
    std::u16string UniqueId() override { return u"ABC"; }
    std::u16string Designator() override { return u"U1"; }
    int CurrentPartId() override { return 1; }
    int PinCount() override { return static_cast<int>(pins.size()); }
    host::ISch_Pin* Pin(int index) override { return pins[static_cast<std::size_t>(index)].get(); }

    // Reads back the attributes of pin i after the code under test has written its swap ids.
    const PinAttributes& At(std::size_t i) const { return pins[i]->attributes; }

    std::vector<std::unique_ptr<FakeSchPin>> pins;
};

// A compiled-project pin whose schematic object is chosen by the test.
class FakeNetItem : public Counted<host::INetItem> {
  public:
    // The schematic object is not owned and may be null; DM_SchObject returns it unchanged.
    FakeNetItem(std::string designator, host::ISch_Object* object)
        : designator(std::move(designator)), object(object) {}
    std::u16string DM_PinNumber() override { return platform::Widen(designator); }
    std::u16string DM_PinName() override { return u""; }
    std::u16string DM_ElectricalType() override { return u"Passive"; }
    std::u16string DM_GroupingValue() override { return u"U1"; }
    int DM_PartId() override { return 1; }
    host::ISch_Object* DM_SchObject() override { return object; }
    // No net is returned, so code that follows a pin to its flattened net finds none.
    host::INet* DM_FlattenedNet() override { return nullptr; }
    // Built from the designator: designator "5" gives "U1-5", the same component-pad form that
    // PadNet reads.
    std::u16string DM_FullIdentifier() override { return platform::Widen("U1-" + designator); }
    std::u16string DM_OwnerDocumentFullPath() override { return u"/designs/sheet.sch"; }

    std::string designator;
    host::ISch_Object* object;
};

// A project component with pins of the given designators.
class FakeProjectComponent : public Counted<host::IComponent> {
  public:
    // Every pin is a FakeNetItem with a null schematic object, in the order of `designators`.
    explicit FakeProjectComponent(const std::vector<std::string>& designators) {
        for (const std::string& d : designators)
            pins.push_back(std::make_unique<FakeNetItem>(d, nullptr));
    }
    std::u16string DM_PhysicalDesignator() override { return u"U1"; }
    std::u16string DM_UniqueId() override { return u"ABC"; }
    std::u16string DM_Device() override { return u""; }
    std::u16string DM_Comment() override { return u""; }
    std::u16string DM_Footprint() override { return u""; }
    std::u16string DM_LibraryReference() override { return u""; }
    // One part and no sub-parts, linked items or differential pairs, so only the pin list carries
    // data.
    int DM_PartCount() override { return 1; }
    int DM_PinCount() override { return static_cast<int>(pins.size()); }
    host::INetItem* DM_Pins(int index) override {
        return pins[static_cast<std::size_t>(index)].get();
    }
    int DM_SubPartCount() override { return 0; }
    host::IPart* DM_SubParts(int) override { return nullptr; }
    void DM_Refresh() override {}
    int DM_LinkedItemCount() override { return 0; }
    host::ILinkedItem* DM_LinkedItems(int) override { return nullptr; }
    int DM_DifferentialPairCount() override { return 0; }
    host::IDifferentialPair* DM_DifferentialPairs(int) override { return nullptr; }

    // Owned here; DM_Pins returns raw pointers into it, valid while the component lives.
    std::vector<std::unique_ptr<FakeNetItem>> pins;
};

}  // namespace tessaro::test
