// Configuration state of a component read from, and written back to, the schematic of a
// design opened in the stand-in host.
#include <gtest/gtest.h>

#include "plugin/config/Rt_SchematicPinAndPartSwap.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/Analyze.h"
#include "plugin/model/ComponentSwapData.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

// U2 has two sub-parts on two sheets.
design::DesignData TwoSheetDesign() {
    auto data = NewDesign();
    // Sub-part 1 of U2 on the first sheet. The texts expected below show the pin fields in order:
    // designator, name, pin swap id, part swap id, sequence, pair swap id. Missing trailing fields
    // stay empty.
    data.schematics[0].components.push_back(
        Sch("U2", "U2ID", {{"1", "A", "1", "a", "1"}, {"2", "B", "1"}}, 1, 2));
    data.schematics.push_back(design::SheetData{"second.sch", {}});
    // Sub-part 2 is on the second sheet and keeps the same unique id, so both sheets describe one
    // component. Only pin 3 carries a pair id.
    data.schematics[1].components.push_back(
        Sch("U2", "U2ID", {{"3", "C", "2", "", "", "D"}, {"4", "D", "2"}}, 2, 2));
    // The footprint gives the design a board document with all four pads. The test later checks
    // that writing leaves the board unmodified.
    data.board->components.push_back(Footprint(
        "U2", "U2ID", {{"1", 0, 0, "A"}, {"2", 2, 0, "B"}, {"3", 4, 0, "C"}, {"4", 6, 0, "D"}}));
    return data;
}

// Takes component 0 of a sheet. The expectations below rely on that being U2 on both sheets.
const design::SchPinData& StoredPin(const design::DesignData& data, std::size_t sheet,
                                    std::size_t pin) {
    return data.schematics[sheet].components[0].pins[pin];
}

TEST(ConfigurationWriteBack, ReadsEverySubPartAndWritesOnlyModifiedTexts) {
    StandInHost host(TwoSheetDesign());
    auto dataSet = host.NewDataSet(smPinSwap);
    // An empty filter text is passed, and the two placed sub-parts must come back as one
    // component.
    ASSERT_TRUE(CollectComponents(*dataSet, ""));
    ASSERT_EQ(dataSet->Components.size(), 1u);
    TSwapComponent& component = *dataSet->Components[0];

    LoadComponentSwapData(component);
    // Pin ids from both sheets are joined in pin order. A pin with an empty field adds no entry,
    // so pin 2 gives no Part_ and no PartPin_ entry.
    EXPECT_EQ(component.InitialPinSwapData, "Pin_1=1|Pin_2=1|Pin_3=2|Pin_4=2");
    EXPECT_EQ(component.InitialPartSwapData, "Part_1=a|PartPin_1=1");
    EXPECT_EQ(component.InitialPairSwapData, "Pair_3=D");
    EXPECT_EQ(component.PinSwapData, component.InitialPinSwapData);
    // Each Had flag is true because the design already stores at least one value of its kind.
    EXPECT_TRUE(component.HadPinSwapData && component.HadPartSwapData && component.HadPairSwapData);
    EXPECT_FALSE(component.PinSwapDataModified || component.PartSwapDataModified ||
                 component.PairSwapDataModified);

    // The setter marks the pin text modified. Pins 1 and 3 get id 3, and pins 2 and 4 are left
    // out, so their stored ids end up empty.
    SetPinSwapData(component, "Pin_1=3|Pin_3=3");
    // Setting an empty pair text through its setter still counts as a change, so pin 3's stored
    // "D" is cleared.
    SetPairSwapData(component, "");
    component.PartSwapData = "";  // changed without the flag: must not be written
    // Only the texts whose Modified flag is set are spread back onto the stored pins.
    WriteComponentSwapData(component);

    // Reads the stored design after the write, independently of the component's in-memory texts.
    const auto stored = host.App().Snapshot();
    struct Expected {
        std::size_t sheet, pin;
        std::string pinSwap, partSwap, sequence, pairSwap;
    };
    const Expected expected[] = {
        {0, 0, "3", "a", "1", ""},
        {0, 1, "", "", "", ""},
        {1, 0, "3", "", "", ""},
        {1, 1, "", "", "", ""},
    };
    for (const Expected& e : expected) {
        const auto& pin = StoredPin(stored, e.sheet, e.pin);
        // Names the pin in any failure report, so a failing row of the table can be identified.
        SCOPED_TRACE(pin.designator);
        EXPECT_EQ(pin.pinSwap, e.pinSwap);
        EXPECT_EQ(pin.partSwap, e.partSwap);
        EXPECT_EQ(pin.sequence, e.sequence);
        EXPECT_EQ(pin.pairSwap, e.pairSwap);
    }

    // Both sheets are modified and the workspace told once per placed sub-part.
    for (const char* sheet : {"model.sch", "second.sch"}) {
        SCOPED_TRACE(sheet);
        host::IServerDocument* document =
            Client()->GetDocumentByPath(W(host.App().DocumentPath(sheet)));
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->Modified());
        // Each sheet holds one placed sub-part, so each should be reported to the workspace
        // exactly once.
        EXPECT_EQ(host.App().DocumentUpdates(sheet), 1);
    }
    // The write touches schematic pins only, so the board document must stay unmodified.
    EXPECT_FALSE(Client()->GetDocumentByPath(W(host.BoardPath()))->Modified());
}

TEST(ConfigurationWriteBack, MarkingADocumentThatIsNotOpenDoesNothing) {
    StandInHost host(TwoSheetDesign());
    // The path is not among the opened documents. The call must neither count an update nor fail.
    MarkDocumentModified(std::string("/nowhere/else.sch"));
    EXPECT_EQ(host.App().DocumentUpdates("model.sch"), 0);
}

}  // namespace
}  // namespace tessaro::test
