// Entries the plug-in adds to the host's message panel, with their cross-probe links.
#include <gtest/gtest.h>

#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Parameters.h"
#include "plugin/links/CrossProbeMessages.h"
#include "plugin/links/Rt_ConnectedObjectFinder.h"
#include "support/DataSetChecks.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

// The board's pad 5 has no schematic pin to match, while pad 1 matches pin 1. This is the
// unmatched pad the tests report.
design::DesignData OneComponent() {
    auto data = NewDesign();
    data.schematics[0].components.push_back(Sch("U1", "U1ID", {{"1", "A", "1"}, {"2", "B", "1"}}));
    data.board->components.push_back(Footprint("U1", "U1ID", {{"1", 0, 0, "A"}, {"5", 2, 0, "B"}}));
    return data;
}

TEST(MessageEntries, InformationAndCrossProbeErrors) {
    StandInHost host(OneComponent());
    auto dataSet = host.NewDataSet(smPinSwap);
    ASSERT_NE(dataSet->ComponentMappings, nullptr);
    // The first pin of the first matched schematic component, U1-1.
    host::INetItem* schPin = dataSet->ComponentMappings->DM_MatchedSourceComponent(0)->DM_Pins(0);
    const std::string sheetPath = host.App().DocumentPath("model.sch");

    // The document is given as a full path, yet the entry shows only "model.pcb".
    AddInformationMessage("Swapped U1-1 and U1-2", "C:\\boards\\model.pcb", "Pin Swapper");
    ReportUnmatchedPad(dataSet->FileName, host.Pad("U1-5"), host.Board().ComponentObject("U1"));
    ReportUnswappableSchPin(schPin);

    struct Expected {
        std::string messageClass, text, source, document, process, parameters;
        int image;
    };
    // In `parameters`, "|" separates pairs and "=" ends each name. Information entries carry no
    // process or parameters; errors carry both.
    const Expected expected[] = {
        {"[Information]", "Swapped U1-1 and U1-2", "Pin Swapper", "model.pcb", "", "", 27},
        {"[Error]", "PCB Pin 5 cannot be matched to a schematic pin", "Dynamic Net/Pin Allocation",
         "model.pcb", "PCB:CrossProbeNotify", "TargetFileName=model.pcb|Kind=Pad|Id=U1-5", 73},
        {"[Error]", "Schematic Pin U1-1 cannot be swapped on Schematic",
         "Dynamic Net/Pin Allocation", "model.sch", "SCH:CrossProbeNotify",
         "FullDocumentPath=" + sheetPath +
             "|Kind=NetlistObject|ObjectKind=Pin|TargetFileName=model.sch|PrimaryId=U1-1",
         73},
    };
    const auto& entries = host.App().Messages();
    // Exactly three entries, in the order they were added.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].messageClass, expected[i].messageClass);
        EXPECT_EQ(entries[i].text, expected[i].text);
        EXPECT_EQ(entries[i].source, expected[i].source);
        EXPECT_EQ(entries[i].document, expected[i].document);
        EXPECT_EQ(entries[i].process, expected[i].process);
        EXPECT_EQ(entries[i].parameters, expected[i].parameters);
        EXPECT_EQ(entries[i].image, expected[i].image);
    }
}

struct LinkCase {
    const char* path;
    bool linked;  // whether the error keeps its cross-probe link
    // The paths differ only in punctuation and blanks: spelled out, or the names would clash.
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << Spelled(c.path); }
};

class CrossProbeLink : public ::testing::TestWithParam<LinkCase> {};

// Folder and file names may hold "|" and "="; the host must read each value back whole, or
// get no link at all.
TEST_P(CrossProbeLink, CarriesTheDocumentPathWholeOrNotAtAll) {
    StandInHost host(OneComponent());
    const std::string path = GetParam().path;
    const std::string fileName = ExtractFileName(path);

    AddSchCrossProbeError("Schematic Pin U1-1 cannot be swapped on Schematic", path, "Pin", "U1-1");

    const auto& entries = host.App().Messages();
    // When the link is dropped, the error still appears, followed by an Information entry that
    // says why.
    ASSERT_EQ(entries.size(), GetParam().linked ? 1u : 2u);
    const auto& error = entries[0];
    EXPECT_EQ(error.messageClass, "[Error]");
    EXPECT_EQ(error.text, "Schematic Pin U1-1 cannot be swapped on Schematic");
    EXPECT_EQ(error.document, fileName);
    if (GetParam().linked) {
        EXPECT_EQ(error.process, "SCH:CrossProbeNotify");
        // Read back as the host reads parameter texts.
        TParameterList read;
        // Parsing the text back as the host does shows that each value survives whole.
        read.ParseParameters(error.parameters);
        const std::pair<std::string, std::string> expected[] = {{"FullDocumentPath", path},
                                                                {"Kind", "NetlistObject"},
                                                                {"ObjectKind", "Pin"},
                                                                {"TargetFileName", fileName},
                                                                {"PrimaryId", "U1-1"}};
        // A path holding "|Kind=Other" would add a sixth pair, so checking the count catches any
        // value split by a "|".
        ASSERT_EQ(read.Items().size(), std::size(expected)) << error.parameters;
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(read.Items()[i]->Name, expected[i].first);
            EXPECT_EQ(read.Items()[i]->Value, expected[i].second);
        }
    } else {
        // Without a link, the error keeps its text and document but has no process and no
        // parameters.
        EXPECT_EQ(error.process, "");
        EXPECT_EQ(error.parameters, "");
        const auto& why = entries[1];
        EXPECT_EQ(why.messageClass, "[Information]");
        EXPECT_EQ(why.source, "Dynamic Net/Pin Allocation");
        EXPECT_EQ(why.document, fileName);
        EXPECT_EQ(why.text, "Cross-probe link left out: FullDocumentPath \"" + path +
                                "\" cannot be passed whole in a link's parameters");
    }
}

// An "=" inside a value reads back whole, because only the first "=" of a pair ends its name. A
// "|" splits the value, and a trailing blank would be lost on reading.
INSTANTIATE_TEST_SUITE_P(
    Paths, CrossProbeLink,
    ::testing::Values(LinkCase{"C:\\boards\\model.sch", true},
                      LinkCase{"C:\\rev=2\\model=a.sch", true},  // "=" only ever ends a name
                      LinkCase{"C:\\a|b\\model.sch", false},
                      LinkCase{"C:\\x|Kind=Other\\model.sch", false},  // would pose as a pair
                      LinkCase{"C:\\boards\\model.sch ", false}),      // the blank would go
    ByPrinted());

// The same rule applies to a PCB link: here the file name itself holds the "|", so TargetFileName
// is the value named.
TEST(MessageEntries, APadLinkWithAnUnreadableFileNameIsLeftOut) {
    StandInHost host(OneComponent());
    AddPcbCrossProbeError("PCB Pin 5 cannot be matched to a schematic pin", "C:\\b\\main|2.pcb",
                          "Pad", "U1-5");
    const auto& entries = host.App().Messages();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].process, "");
    EXPECT_EQ(entries[0].parameters, "");
    EXPECT_EQ(entries[1].text,
              "Cross-probe link left out: TargetFileName \"main|2.pcb\" cannot be passed whole "
              "in a link's parameters");
}

TEST(MessageEntries, AFailingMessagePanelEndsTheCaller) {
    StandInHost host(OneComponent());
    // The first call to AddMessage fails, and the error must reach the caller instead of being
    // swallowed.
    host.App().Faults().FailOn("IMessagesManager.AddMessage");
    EXPECT_THROW(AddInformationMessage("x", "model.pcb", "Tessaro"), host::HostError);
}

}  // namespace
}  // namespace tessaro::test
