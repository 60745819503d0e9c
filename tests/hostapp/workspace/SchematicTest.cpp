// The schematic server and its objects: the current sheet, context objects, and pin swap
// attributes written by the plug-in reaching the saved design.
#include <gtest/gtest.h>

#include "host/Pcb.h"
#include "host/Sch.h"
#include "host/Workspace.h"
#include "hostapp/HostApplication.h"
#include "platform/Platform.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using hostapp::HostApplication;
using platform::Widen;

// Compiles the project behind main.sch and returns the schematic object behind a flattened
// component's pin, as a pin. component and pin are indices into the flattened design, not
// designators; the result is nullptr when the object isn't a schematic pin.
host::ISch_Pin* SchPinOf(HostApplication& app, int component, int pin) {
    auto* project =
        app.Workspace()->DM_GetDocumentFromPath(Widen(DemoPath("main.sch")))->DM_Project();
    project->DM_Compile();
    auto* item = project->DM_DocumentFlattened()->DM_Components(component)->DM_Pins(pin);
    return dynamic_cast<host::ISch_Pin*>(item->DM_SchObject());
}

TEST(SchematicPins, WrittenAttributesAreSavedExactlyAsWritten) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    auto* pin = SchPinOf(app, 0, 3);  // U1 pin 4, on the second part
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->SwapIdPin(), u"1");
    // The leading and trailing spaces are kept: the saved value below is exactly what was set.
    pin->SetSwapIdPin(u" 3 ");
    pin->SetSwapIdPart(u"0");
    pin->SetSwapIdPartPin(u"2");
    pin->SetSwapIdPair(u"Pair\u00e9");
    EXPECT_EQ(pin->SwapIdPin(), u" 3 ");

    auto saved = app.Snapshot();
    // Flattened and saved orders differ: flattened component 0, pin index 3, is saved as the first
    // pin of the sheet's third component, designator 4.
    const auto& data = saved.schematics[0].components[2].pins[0];
    EXPECT_EQ(data.designator, "4");
    EXPECT_EQ(data.pinSwap, " 3 ");
    EXPECT_EQ(data.partSwap, "0");
    EXPECT_EQ(data.sequence, "2");
    EXPECT_EQ(data.pairSwap, "Pair\xc3\xa9");
    // Nothing else moved.
    EXPECT_EQ(saved.schematics[0].components[2].pins[1].pinSwap, "1");
    EXPECT_EQ(saved.schematics[0].components[0].pins[0].pinSwap, "1");
}

TEST(SchematicPins, LibraryPinsReachTheSavedLibrary) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    auto* library = app.Workspace()->DM_GetDocumentFromPath(Widen(DemoPath("parts.lib")));
    // Component 0 as the workspace lists it for the library is saved as component 1 of the first
    // library.
    auto* pin =
        dynamic_cast<host::ISch_Pin*>(library->DM_Components(0)->DM_Pins(0)->DM_SchObject());
    ASSERT_NE(pin, nullptr);
    // An empty value reaches the saved library as empty.
    pin->SetSwapIdPin(u"");
    EXPECT_EQ(app.Snapshot().libraries[0].components[1].pins[0].pinSwap, "");
}

TEST(SchematicPins, DocumentBecomesModifiedOnlyWhenMarked) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    auto* pin = SchPinOf(app, 0, 0);
    // Changing a pin's attribute does not mark its sheet modified by itself; only SetModified
    // does.
    pin->SetSwapIdPin(u"7");
    auto* sheet = app.Client()->GetDocumentByPath(pin->OwnerDocumentFullPath());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Kind(), u"SCH");
    EXPECT_FALSE(sheet->Modified());
    sheet->SetModified(true);
    EXPECT_TRUE(sheet->Modified());
    EXPECT_FALSE(app.Client()->GetDocumentByPath(Widen(DemoPath("power.sch")))->Modified());

    auto* document = app.Workspace()->DM_GetDocumentFromPath(sheet->FileName());
    // DM_UpdateDocument is counted per document, so the sheet that was not updated stays at zero.
    document->DM_UpdateDocument();
    EXPECT_EQ(app.DocumentUpdates("main.sch"), 1);
    EXPECT_EQ(app.DocumentUpdates("power.sch"), 0);
}

TEST(SchematicPins, SnapshotCarriesTheBoardsSwitches) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    // The board is reached through the PCB server by the board's full path, the same way as the
    // other documents.
    auto* board = app.Client()->GetPCBServer()->GetPCBBoardByPath(Widen(app.BoardPath()));
    ASSERT_NE(board, nullptr);
    auto* u1 = board->ComponentByUniqueId(u"C0FFEE01");
    ASSERT_NE(u1, nullptr);
    // Only the pin-swap switch is turned on, so part swap on U1 and the other component's switches
    // must stay off in the snapshot.
    u1->SetPinSwapAllowed(true);
    auto saved = app.Snapshot();
    EXPECT_TRUE(saved.board->components[0].pinSwap);
    EXPECT_FALSE(saved.board->components[0].partSwap);
    EXPECT_FALSE(saved.board->components[1].pinSwap);
}

struct ViewCase {
    const char* name;
    const char* view;              // nullptr: no view opened
    const char* expectedDocument;  // nullptr: no current schematic document
    friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class CurrentSchematic : public testing::TestWithParam<ViewCase> {};

TEST_P(CurrentSchematic, IsTheSheetBehindTheCurrentView) {
    const auto& c = GetParam();
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    // A case without a view skips OpenView, so no view is current.
    if (c.view) {
        ASSERT_NE(app.OpenView(c.view), nullptr);
    }
    auto* document = app.Client()->GetSchServer()->GetCurrentSchDocument();
    if (!c.expectedDocument) {
        EXPECT_EQ(document, nullptr);
    } else {
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->FullPath(), Widen(DemoPath(c.expectedDocument)));
    }
}

// A board view gives no current schematic document, while sheets and libraries both do. An empty
// name opens the default view, which is the board when the design has one.
const ViewCase kViewCases[] = {
    {"NoView", nullptr, nullptr},        {"Board", "demo.pcb", nullptr},
    {"Sheet", "power.sch", "power.sch"}, {"Library", "parts.lib", "parts.lib"},
    {"DefaultIsTheBoard", "", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Workspace, CurrentSchematic, testing::ValuesIn(kViewCases), ByPrinted());

TEST(SchematicContext, MarkedComponentsOfTheSheetUnlessTheTestNamesSome) {
    hostapp::design::DesignData design = WorkspaceDemo();
    for (auto& component : design.schematics[0].components) component.context = true;
    HostApplication app(design, kDemoFolder);
    // The view is opened first because the current schematic document follows the current view.
    app.OpenView("main.sch");
    auto* sheet = app.Client()->GetSchServer()->GetCurrentSchDocument();
    ASSERT_NE(sheet, nullptr);
    const auto components = host::MkSchSet(host::eSchComponent);
    EXPECT_EQ(sheet->ContextObjectCount(components), 3);  // U1 twice (two parts), R1
    // The set filters by object kind: pins don't count as components even though every component
    // is marked.
    EXPECT_EQ(sheet->ContextObjectCount(host::MkSchSet(host::eSchPin)), 0);

    // Naming components overrides the marks on the sheet: only the one named is a context object.
    app.SetSchematicContext("main.sch", {"r0000001"});
    ASSERT_EQ(sheet->ContextObjectCount(components), 1);
    auto* r1 = dynamic_cast<host::ISch_Component*>(sheet->ContextObject(components, 0));
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->Designator(), u"R1");
    // An index past the count gives nullptr.
    EXPECT_EQ(sheet->ContextObject(components, 1), nullptr);

    // An empty list still replaces the marks and gives no context objects; ResetSchematicContext
    // goes back to the sheet's own marks.
    app.SetSchematicContext("main.sch", {});
    EXPECT_EQ(sheet->ContextObjectCount(components), 0);
    app.ResetSchematicContext("main.sch");
    EXPECT_EQ(sheet->ContextObjectCount(components), 3);
}

TEST(Views, OpenViewMakesTheClientsCurrentView) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    EXPECT_EQ(app.Client()->GetCurrentView(), nullptr);
    // An unknown document gives no view.
    EXPECT_EQ(app.OpenView("missing.sch"), nullptr);
    // With no name, OpenView opens the board.
    auto* board = app.OpenView();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->OwnerDocument()->FileName(), Widen(app.BoardPath()));
    EXPECT_EQ(board->OwnerDocument()->Kind(), u"PCB");
    // Document names match without regard to case.
    auto* sheet = app.OpenView("MAIN.SCH");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(app.Client()->GetCurrentView(), sheet);
    EXPECT_EQ(sheet->OwnerDocument(), app.Client()->GetDocumentByPath(Widen(DemoPath("main.sch"))));
    EXPECT_EQ(app.OpenView(), board);  // one view per document

    design::DesignData noBoard = WorkspaceDemo();
    noBoard.board.reset();
    HostApplication sheetsOnly(noBoard, kDemoFolder);
    // Without a board, the default view falls to main.sch, and the board path and board are empty.
    auto* first = sheetsOnly.OpenView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->OwnerDocument()->FileName(), Widen(DemoPath("main.sch")));
    EXPECT_EQ(sheetsOnly.BoardPath(), "");
    EXPECT_EQ(sheetsOnly.GetBoard(), nullptr);
}

TEST(Views, DocumentsAndServersOfTheClient) {
    HostApplication app(WorkspaceDemo(), kDemoFolder);
    auto* client = app.Client();
    EXPECT_NE(client->GetMainWindowHandle(), 0u);
    // Server names match without regard to case; a kind the client doesn't serve is refused.
    EXPECT_TRUE(client->StartServer(u"SCH"));
    EXPECT_TRUE(client->StartServer(u"pcb"));
    EXPECT_FALSE(client->StartServer(u"CAM"));
    EXPECT_NE(client->GetSchServer(), nullptr);
    EXPECT_NE(client->GetPCBServer(), nullptr);
    // A library's kind is SCHLIB, distinct from a sheet's SCH.
    const std::pair<const char*, const char16_t*> kinds[] = {
        {"main.sch", u"SCH"}, {"parts.lib", u"SCHLIB"}, {"demo.pcb", u"PCB"}};
    for (const auto& [file, kind] : kinds) {
        auto* document = client->GetDocumentByPath(Widen(DemoPath(file)));
        ASSERT_NE(document, nullptr) << file;
        EXPECT_EQ(document->Kind(), kind);
        EXPECT_EQ(document->FileName(), Widen(DemoPath(file)));
        EXPECT_FALSE(document->Modified());
    }
    EXPECT_EQ(client->GetDocumentByPath(Widen(DemoPath("nothing.pcb"))), nullptr);
}

}  // namespace
}  // namespace tessaro::test
