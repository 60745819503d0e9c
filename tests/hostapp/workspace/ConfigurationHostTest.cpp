// What the configure command reads and writes of the host: sub-part pin iteration, context
// objects, FPGA sub-projects and linked items, project pairs of a component, schematic
// libraries, the footprint view, and switches and pins written back into the design.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/Client.h"
#include "host/Pcb.h"
#include "host/RefCounted.h"
#include "host/Sch.h"
#include "host/Workspace.h"
#include "hostapp/HostApplication.h"
#include "hostapp/design/DesignFile.h"
#include "platform/Platform.h"
#include "support/TestFiles.h"
#include "support/doubles/PadSelectionListener.h"

namespace tessaro::test {
namespace {

using hostapp::HostApplication;

// Opens design-config.json freshly in each SetUp, so changes made in one test never reach another.
// The helpers below look up the project, a compiled component, the board and the sub-projects of
// that design.
class ConfigurationHost : public ::testing::Test {
  protected:
    void SetUp() override { app = HostApplication::Open(FixturePath("design-config.json")); }

    // Reaches the project through the main.sch document, because every lookup below starts from
    // that project.
    host::IProject* Project() {
        return app->Workspace()
            ->DM_GetDocumentFromPath(platform::Widen(app->DocumentPath("main.sch")))
            ->DM_Project();
    }
    // Does a linear search of the flattened document by physical designator and returns nullptr
    // when no component matches. It needs the project to be compiled already.
    host::IComponent* Compiled(const std::string& designator) {
        host::IDocument* compiled = Project()->DM_DocumentFlattened();
        for (int i = 0; i < compiled->DM_ComponentCount(); ++i)
            if (platform::Narrow(compiled->DM_Components(i)->DM_PhysicalDesignator()) == designator)
                return compiled->DM_Components(i);
        return nullptr;
    }
    // Gets the board from the PCB server by the application's board path. The same board object is
    // what later tests change and snapshot.
    host::IPCB_Board* Board() {
        return app->Client()->GetPCBServer()->GetPCBBoardByPath(platform::Widen(app->BoardPath()));
    }
    // Takes the folder as the document path up to its last '/', then joins the relative path with
    // a backslash. For example, "a/b/main.sch" gives "a/b\\fpga\\top.fpgaprj", so mixed separators
    // reach the lookup. If the path had no '/', find_last_of would give npos and the whole path
    // would be kept.
    host::IProject* SubProject(const std::string& relative) {
        const std::string folder = app->DocumentPath("main.sch")
                                       .substr(0, app->DocumentPath("main.sch").find_last_of('/'));
        return app->Workspace()->DM_GetProjectFromPath(platform::Widen(folder + "\\" + relative));
    }

    std::unique_ptr<HostApplication> app;
};

// Each placed sub-part reports the pins of all placed sub-parts, not only its own. Pin 1 belongs
// to part 1 and pin 4 to part 2, and an index past the end gives nullptr.
TEST_F(ConfigurationHost, EverySubPartIteratesThePinsOfAllPlacedSubPartsInPartOrder) {
    host::IComponent* u1 = Compiled("U1");
    ASSERT_NE(u1, nullptr);
    EXPECT_EQ(u1->DM_PinCount(), 2);  // what the data set builds from stays per pin
    ASSERT_EQ(u1->DM_SubPartCount(), 2);
    for (int part = 0; part < 2; ++part) {
        // The compiled sub-part hands back its schematic object, and that object must be a
        // component for the pin checks to run.
        auto* placed = dynamic_cast<host::ISch_Component*>(u1->DM_SubParts(part)->DM_SchObject());
        ASSERT_NE(placed, nullptr);
        ASSERT_EQ(placed->PinCount(), 2) << "sub-part " << part;
        EXPECT_EQ(placed->Pin(0)->Designator(), u"1");
        // OwnerPartId tells which sub-part the pin belongs to, even though both sub-parts list it.
        EXPECT_EQ(placed->Pin(0)->OwnerPartId(), 1);
        EXPECT_EQ(placed->Pin(1)->Designator(), u"4");
        EXPECT_EQ(placed->Pin(1)->OwnerPartId(), 2);
        EXPECT_EQ(placed->Pin(2), nullptr);
    }
}

// The marked component on the sheet (U7) and the board component with the same name make up the
// context. Asking the board for pads instead gives nothing.
TEST_F(ConfigurationHost, MarkedSheetComponentAndItsBoardComponentFormTheContext) {
    ASSERT_NE(app->OpenView("main.sch"), nullptr);
    host::ISch_Document* sheet = app->Client()->GetSchServer()->GetCurrentSchDocument();
    const host::SchObjectSet components = host::MkSchSet(host::eSchComponent);
    ASSERT_EQ(sheet->ContextObjectCount(components), 1);
    auto* marked = dynamic_cast<host::ISch_Component*>(sheet->ContextObject(components, 0));
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->Designator(), u"U7");

    auto* onBoard = dynamic_cast<host::IPCB_Component*>(
        Board()->GetContextObject(host::MkSet(host::eComponentObject), 2));
    ASSERT_NE(onBoard, nullptr);
    EXPECT_EQ(onBoard->Name(), u"U7");
    EXPECT_EQ(Board()->GetContextObject(host::MkSet(host::ePadObject), 2), nullptr);
}

// Turns off the mark on the first schematic component and rebuilds the application from the
// changed data. Neither the sheet nor the board then reports a context object.
TEST_F(ConfigurationHost, WithoutMarksThereIsNoContextObject) {
    hostapp::design::DesignData design =
        hostapp::design::ReadDesignFile(FixturePath("design-config.json"));
    design.schematics[0].components[0].context = false;
    HostApplication unmarked(design, "/designs/config");
    ASSERT_NE(unmarked.OpenView("main.sch"), nullptr);
    host::ISch_Document* sheet = unmarked.Client()->GetSchServer()->GetCurrentSchDocument();
    EXPECT_EQ(sheet->ContextObjectCount(host::MkSchSet(host::eSchComponent)), 0);
    host::IPCB_Board* board =
        unmarked.Client()->GetPCBServer()->GetPCBBoardByPath(platform::Widen(unmarked.BoardPath()));
    EXPECT_EQ(board->GetContextObject(host::MkSet(host::eComponentObject), 2), nullptr);
}

// Finds the sub-project by a path relative to the design folder. Separators, "./" and letter case
// are normalised, and an unknown file gives nullptr.
TEST_F(ConfigurationHost, SubProjectIsFoundByPathWithItsPortsAndConfigurations) {
    host::IProject* sub = SubProject("fpga\\top.fpgaprj");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(SubProject("FPGA/./Top.fpgaprj"), sub);  // separators and case do not matter
    EXPECT_EQ(SubProject("fpga/missing.fpgaprj"), nullptr);
    // Compiles first, and the main document's ports are read after that. Each port keeps its own
    // exclusion flag.
    ASSERT_TRUE(sub->DM_Compile());
    host::IDocument* main = sub->DM_MainDocument();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->DM_PortCount(), 3);
    EXPECT_EQ(main->DM_Ports(0)->DM_Name(), u"LED0");
    EXPECT_FALSE(main->DM_Ports(0)->DM_Excluded());
    EXPECT_TRUE(main->DM_Ports(2)->DM_Excluded());

    ASSERT_EQ(sub->DM_ConfigurationCount(), 1);
    host::IConfiguration* board1 = sub->DM_Configurations(0);
    EXPECT_EQ(board1->DM_Name(), u"Board1");
    EXPECT_EQ(board1->DM_DeviceName(), u"XC3S400-4PQ208C");
    // Board1 has four constraints, and index 1 is the one aimed at port led0, with five named
    // values.
    ASSERT_EQ(board1->DM_ConstraintCount(), 4);
    host::IConstraint* led0 = board1->DM_Constraints(1);
    EXPECT_EQ(led0->DM_Kind(), u"Port");
    EXPECT_EQ(led0->DM_TargetId(), u"led0");
    ASSERT_EQ(led0->DM_ValueCount(), 5);
    EXPECT_EQ(led0->DM_ValueName(2), u"FPGA_SLEW");  // values keep their order
    EXPECT_EQ(led0->DM_Value(3), u"FAST");
    // top.fpgaprj has no default configuration, while two.fpgaprj names "A" as its default.
    EXPECT_EQ(sub->DM_DefaultConfiguration(), nullptr);

    host::IProject* two = SubProject("fpga/two.fpgaprj");
    ASSERT_NE(two, nullptr);
    ASSERT_NE(two->DM_DefaultConfiguration(), nullptr);
    EXPECT_EQ(two->DM_DefaultConfiguration()->DM_Name(), u"A");
}

TEST_F(ConfigurationHost, SubProjectThatDoesNotCompileSaysSo) {
    hostapp::design::DesignData design =
        hostapp::design::ReadDesignFile(FixturePath("design-config.json"));
    // With the compiles flag cleared, DM_Compile reports false instead of raising.
    design.subProjects[0].compiles = false;
    HostApplication failing(design, "/designs/config");
    host::IProject* sub =
        failing.Workspace()->DM_GetProjectFromPath(u"/designs/config/fpga/top.fpgaprj");
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->DM_Compile());
}

// U7 links its sub-project through one linked item, and that item's sub-items are looked up by
// name regardless of case. Differential pairs are offered on a component only when both nets of
// the pair reach it, so U8 has none.
TEST_F(ConfigurationHost, ComponentLinksItsSubProjectAndOffersThePairsReachingIt) {
    host::IComponent* u7 = Compiled("U7");
    ASSERT_NE(u7, nullptr);
    ASSERT_EQ(u7->DM_LinkedItemCount(), 1);
    host::ILinkedItem* item = u7->DM_LinkedItems(0);
    EXPECT_EQ(item->DM_Kind(), u"SCH");
    EXPECT_EQ(item->DM_Name(), u"Sub-Project");
    EXPECT_EQ(item->DM_Value(), u"fpga/top.fpgaprj");
    ASSERT_NE(item->DM_SubItem(u"configuration"), nullptr);
    EXPECT_EQ(item->DM_SubItem(u"Configuration")->DM_Value(), u"");
    EXPECT_EQ(Compiled("U1")->DM_LinkedItemCount(), 0);

    // LVDS0 has both nets on U7; FAR has one net on U8 and none on U7.
    ASSERT_EQ(u7->DM_DifferentialPairCount(), 1);
    EXPECT_EQ(u7->DM_DifferentialPairs(0)->DM_Name(), u"LVDS0");
    EXPECT_EQ(u7->DM_DifferentialPairs(0)->DM_PositiveNetName(), u"D0_P");
    EXPECT_EQ(Compiled("U8")->DM_DifferentialPairCount(), 0);
}

// A schematic library opens as a view of kind SCHLIB, and the schematic server also treats it as
// the current schematic document.
TEST_F(ConfigurationHost, LibraryIsASchematicDocumentACommandCanRunOn) {
    ASSERT_NE(app->OpenView("parts.schlib"), nullptr);
    host::IServerDocument* document = app->Client()->GetCurrentView()->OwnerDocument();
    EXPECT_EQ(document->Kind(), u"SCHLIB");
    host::ISch_Document* library = app->Client()->GetSchServer()->GetCurrentSchDocument();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(platform::Narrow(library->FullPath()), app->DocumentPath("parts.schlib"));

    host::IDocument* libraryDocument =
        app->Workspace()->DM_GetDocumentFromPath(document->FileName());
    ASSERT_EQ(libraryDocument->DM_ComponentCount(), 1);
    EXPECT_EQ(libraryDocument->DM_Components(0)->DM_PhysicalDesignator(), u"U?");
    // LibraryPreparations counts calls to DM_PrepareLibrary: 0 before the call and 1 after.
    EXPECT_EQ(app->LibraryPreparations("parts.schlib"), 0);
    libraryDocument->DM_PrepareLibrary();
    EXPECT_EQ(app->LibraryPreparations("parts.schlib"), 1);
}

// Creates a footprint view for each test, wraps it in a Ref and shows board component FEED0007,
// which is U7.
class FootprintViewTest : public ConfigurationHost {
  protected:
    void SetUp() override {
        ConfigurationHost::SetUp();
        view = host::Ref<host::IPCB_FootprintView>::Adopt(
            app->Client()->GetPCBServer()->CreateFootprintView());
        // The parameter text is a set of Key=Value pairs separated by '|'.
        view->SetParameters(u"2DOnly=True|Hide3DBodies=True");
        view->ShowComponent(Board()->ComponentByUniqueId(u"FEED0007"));
    }
    host::Ref<host::IPCB_FootprintView> view;
};

// Pad positions are measured from the centre of all pads, and y grows downwards. Pad 12 sits 2 mm
// left of and 2 mm above the centre (12, 8), so both coordinates are -787401.57. Its width of
// 590551 is 1.5 mm, since 1.5 × 393700.79 ≈ 590551.18, rounded to whole units.
TEST_F(FootprintViewTest, ShowsTheComponentsPadsAroundTheirCentreWithYDownwards) {
    EXPECT_EQ(view->ShownComponent(), u"U7");
    ASSERT_EQ(view->PadCount(), 5);
    // Pads span x 10..14 and y 6..10 mm: the centre is (12, 8); 2 mm is 787401.57 units,
    // each end rounded to whole units on reading.
    const host::FootprintPad p12 = view->Pad(0);
    EXPECT_EQ(p12.name, u"12");
    EXPECT_NEAR(p12.x, -787401.57, 1.0);
    EXPECT_NEAR(p12.y, -787401.57, 1.0);  // above the centre: 2 mm up
    EXPECT_EQ(p12.width, 590551);
    EXPECT_EQ(p12.shape, host::PadShape::Rectangular);
    EXPECT_NEAR(view->Pad(2).y, 787401.57, 1.0);  // pad 14 lies below the centre on screen
    // Unlike Pin past the end, a pad index past the end raises HostError instead of returning
    // nullptr.
    EXPECT_THROW(view->Pad(5), host::HostError);
}

// Keys and pad names are both matched regardless of case: "colorpins.add=1a" colours pad 1A. A
// name with no pad (99) is ignored without error, uncoloured pads report -1, and Clear removes
// every colour.
TEST_F(FootprintViewTest, ColoursComeAndGoByParameterTexts) {
    view->SetParameters(u"ColorPins.Add=12|ColorPins.AddColor=3937500");
    view->SetParameters(u"colorpins.add=1a|ColorPins.AddColor=55295");
    view->SetParameters(u"ColorPins.Add=99|ColorPins.AddColor=255");  // no such pad
    EXPECT_EQ(view->PadColour(u"12"), 3937500);
    EXPECT_EQ(view->PadColour(u"1A"), 55295);
    EXPECT_EQ(view->PadColour(u"13"), -1);
    view->SetParameters(u"ColorPins.Clear=True");
    EXPECT_EQ(view->PadColour(u"12"), -1);
    EXPECT_EQ(view->PadColour(u"1A"), -1);
}

// All three texts are refused: a non-numeric colour, 16777216 (one past the largest 24-bit value),
// and a colour with no pad named. The refusal happens before anything changes, so pad 12 stays
// uncoloured.
TEST_F(FootprintViewTest, ColourThatIsNoColourIsRefused) {
    for (const char16_t* bad :
         {u"ColorPins.Add=12|ColorPins.AddColor=red",
          u"ColorPins.Add=12|ColorPins.AddColor=16777216", u"ColorPins.AddColor=255"}) {
        EXPECT_THROW(view->SetParameters(bad), host::HostError) << platform::Narrow(bad);
    }
    EXPECT_EQ(view->PadColour(u"12"), -1);
}

// Only selections made by the person reach the listener; a selection made by the program through
// SelectPads does not. The reported list is trimmed, put in pad order and stripped of unknown
// names.
TEST_F(FootprintViewTest, ThePersonsSelectionReachesTheListenerButTheProgramsDoesNot) {
    std::string told = "nothing";
    auto* listener = new PadSelectionListener(told);
    listener->AddRef();
    view->SetSelectionListener(listener);
    listener->Release();  // the view holds it now

    view->SelectPads(u"13");
    EXPECT_EQ(view->SelectedPads(), u"13");
    EXPECT_EQ(told, "nothing");

    EXPECT_EQ(view->PersonSelectsPads(u"13, 12,nope"), host::S_OK);
    EXPECT_EQ(told, "12,13");  // in pad order, unknown names dropped
    EXPECT_EQ(view->SelectedPads(), u"12,13");

    view->SetSelectionListener(nullptr);  // frees the listener: ASan sees a leak otherwise
    // With the listener detached, later selections by the person are no longer reported, so told
    // keeps its last value.
    EXPECT_EQ(view->PersonSelectsPads(u"14"), host::S_OK);
    EXPECT_EQ(told, "12,13");
}

// Changes to the board component's swap switches and to a schematic pin's part-swap id show up in
// Snapshot. The snapshot then survives a serialize-and-parse round trip unchanged.
TEST_F(ConfigurationHost, SwitchesAndSwapAttributesAreWrittenBackIntoTheDesign) {
    host::IPCB_Component* u7 = Board()->ComponentByUniqueId(u"FEED0007");
    u7->SetPinSwapAllowed(false);
    u7->SetPartSwapAllowed(true);
    auto* placed =
        dynamic_cast<host::ISch_Component*>(Compiled("U1")->DM_SubParts(0)->DM_SchObject());
    placed->Pin(1)->SetSwapIdPart(u"7");  // a pin of the other sub-part

    const hostapp::design::DesignData saved = app->Snapshot();
    EXPECT_FALSE(saved.board->components[0].pinSwap);
    EXPECT_TRUE(saved.board->components[0].partSwap);
    // Pin(1) of sub-part 0 belongs to part 2, so the write lands on part 2's own schematic record.
    EXPECT_EQ(saved.schematics[0].components[2].pins[0].partSwap, "7");  // U1 part 2
    const std::string text = hostapp::design::SerializeDesign(saved);
    EXPECT_EQ(hostapp::design::ParseDesign(text, "saved.json"), saved);
}

// Looks up two exported functions of the host program by name. ExtractFilePath drops the last
// segment and its separator for both separator styles, and gives empty for a bare file name.
// DirectoryExists accepts only existing folders.
TEST_F(ConfigurationHost, FileSystemHelpersOfTheHostProgram) {
    const auto module = platform::GetModuleHandle(platform::HostProgramModule);
    auto extract = reinterpret_cast<host::ExtractFilePathFunc>(
        platform::GetProcAddress(module, "VFSAPI_VFS_ExtractFilePath"));
    auto exists = reinterpret_cast<host::DirectoryExistsFunc>(
        platform::GetProcAddress(module, "VFSAPI_VFS_DirectoryExists"));
    ASSERT_NE(extract, nullptr);
    ASSERT_NE(exists, nullptr);
    EXPECT_EQ(extract(u"C:\\designs\\a.prj"), u"C:\\designs");
    EXPECT_EQ(extract(u"/designs/a.prj"), u"/designs");
    EXPECT_EQ(extract(u"a.prj"), u"");
    const std::string folder =
        app->DocumentPath("main.sch").substr(0, app->DocumentPath("main.sch").find_last_of('/'));
    EXPECT_TRUE(exists(platform::Widen(folder)));
    EXPECT_FALSE(exists(platform::Widen(folder + "/no-such-folder")));
    EXPECT_FALSE(exists(u""));
}

}  // namespace
}  // namespace tessaro::test
