// The component swap dialog driven as a person would: pins into groups on the pin page, the
// FPGA band, filter and painted cells, pairs and parts, the footprint preview, the texts OK
// gives the component, Cancel, and the settings kept between two openings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/ComponentSwapData.h"
#include "plugin/model/Optimizer_Data.h"
#include "support/StandInHost.h"
#include "support/doubles/WatchingPerson.h"

namespace tessaro::test {
namespace {

using hostapp::design::DesignData;
using platform::Value;

DesignData ConfigDesign() {
    return ReadFixture("design-config.json");
}

// Searches only the first sheet. It throws rather than returning nothing, so a fixture that lacks
// the pin fails the test at once.
hostapp::design::SchPinData& SheetPin(DesignData& design, const std::string& component,
                                      const std::string& pin) {
    for (auto& c : design.schematics.at(0).components)
        if (c.designator == component)
            for (auto& p : c.pins)
                if (p.designator == pin) return p;
    throw std::runtime_error("no pin " + component + "-" + pin);
}

// Looks only in the first device of the design, matching on pin number.
hostapp::design::DevicePinData& DevicePin(DesignData& design, const std::string& number) {
    for (auto& pin : design.devices.at(0).pins)
        if (pin.number == number) return pin;
    throw std::runtime_error("no device pin " + number);
}

class ComponentDialog : public ::testing::Test {
  protected:
    // The default argument reads a fresh fixture on each call. Tests that need a changed design
    // edit a copy and pass it in.
    void Open(DesignData design = ConfigDesign()) {
        host = std::make_unique<StandInHost>(std::move(design));
        // Registers the person so that any form opened later is played by the actions queued in
        // Run.
        platform::SetCurrentPerson(&person);
        // As the configure command does from a schematic sheet.
        dataSet = std::make_unique<TSwapDataSet>(host->App().DocumentPath("main.sch"), smPinSwap);
    }

    // Builds the component straight from the flattened project document, without running component
    // collection. The component's texts are filled from the stored pins before any dialog opens.
    // The first component whose physical designator matches is used.
    TSwapComponent& Component(const std::string& designator) {
        host::IDocument* compiled = dataSet->Project->DM_DocumentFlattened();
        for (int i = 0; i < compiled->DM_ComponentCount(); ++i) {
            host::IComponent* sch = compiled->DM_Components(i);
            if (platform::Narrow(sch->DM_PhysicalDesignator()) != designator) continue;
            auto* component = dataSet->Make<TSwapComponent>(dataSet.get());
            dataSet->Components.push_back(component);
            component->SchComponent = sch;
            LoadComponentSwapData(*component);
            return *component;
        }
        throw std::runtime_error("no component " + designator);
    }

    // Actions are queued before the dialog is opened, and the person plays them once the form
    // shows. Afterwards, each action must have been accepted: a refusal text, such as from a
    // misspelt control or row, fails the test instead of being skipped silently.
    bool Run(TSwapComponent& component, const std::vector<std::string>& actions) {
        for (const std::string& action : actions) person.Act(action);
        // Returns true when the dialog is closed with OK and false when it is closed with Cancel,
        // as the tests below expect.
        const bool ok = ConfigureComponentPinSwap(0, component);
        for (const auto& taken : person.taken) EXPECT_EQ(taken.refusal, "") << taken.action;
        return ok;
    }

    // Shown is the first view recorded, as the dialog opened. Closed is the last view, as it was
    // when the final action ran.
    const platform::FormView& Shown() const { return person.FormsSeen().at(0).view; }
    const platform::FormView& Closed() const { return person.FormsSeen().back().view; }
    // Returns the view after the first action with this exact text. With a repeated action such as
    // "wait 5", the earliest occurrence is the one returned.
    const platform::FormView& After(const std::string& action) const {
        for (const auto& taken : person.taken)
            if (taken.action == action) return taken.view;
        throw std::runtime_error("no action " + action);
    }

    static const Value& Of(const platform::FormView& view, const std::string& control) {
        const Value* found = view.controls.Find(control);
        if (!found) throw std::runtime_error("no control " + control);
        return *found;
    }
    // Rows without a key are skipped. The result keeps the grid's display order, which lets tests
    // check sorting.
    static std::vector<std::string> Keys(const Value& grid) {
        std::vector<std::string> keys;
        for (const Value& row : grid.Find("rows")->AsArray())
            if (const Value* key = row.Find("key")) keys.push_back(key->AsText());
        return keys;
    }
    static const Value& Row(const Value& grid, const std::string& key) {
        for (const Value& row : grid.Find("rows")->AsArray())
            if (const Value* k = row.Find("key"); k && k->AsText() == key) return row;
        throw std::runtime_error("no row " + key);
    }
    // Looks a cell up by row key and by the caption of its column.
    static std::string Cell(const Value& grid, const std::string& key, const std::string& caption) {
        return Row(grid, key).Find("cells")->Find(caption)->AsText();
    }
    static std::vector<std::string> Captions(const Value& grid) {
        std::vector<std::string> captions;
        for (const Value& column : grid.Find("columns")->AsArray())
            captions.push_back(column.Find("caption")->AsText());
        return captions;
    }
    static std::vector<std::string> Texts(const Value& list) {
        std::vector<std::string> texts;
        for (const Value& item : list.AsArray()) texts.push_back(item.AsText());
        return texts;
    }
    static bool HasCaption(const Value& grid, const std::string& caption) {
        const auto captions = Captions(grid);
        return std::find(captions.begin(), captions.end(), caption) != captions.end();
    }

    // Members are destroyed in reverse order: the data set goes before the host whose documents it
    // was opened on, and the host goes before the person registered with the platform.
    WatchingPerson person;
    std::unique_ptr<StandInHost> host;
    std::unique_ptr<TSwapDataSet> dataSet;
};

// ---- The pin page -------------------------------------------------------------------------------

TEST_F(ComponentDialog, SelectedPinsGoIntoANewGroupAndOkGivesTheComponentItsPinSwapText) {
    Open();
    TSwapComponent& u1 = Component("U1");
    // The part text is kept so the test can show that OK writes back an unchanged part page.
    const std::string partText = u1.PartSwapData;

    // No pin of U1 has a group, so New takes the smallest free id, which is 1, and gives it to
    // both selected pins.
    EXPECT_TRUE(
        Run(u1, {"select PinGrid 1,4", "menu PinGrid Add To Pin-Swap Group>&New", "press OK"}));

    EXPECT_EQ(u1.PinSwapData, "Pin_1=1|Pin_4=1");
    EXPECT_EQ(u1.PartSwapData, partText) << "the part page was not touched";
    EXPECT_EQ(Shown().caption,
              "Configure Pin Swapping For [U1 in fpga-board.prj / (No Configuration)]");
    const Value& grid = Of(Closed(), "PinGrid");
    EXPECT_EQ(Cell(grid, "4", "Pin Group"), "1");
    // Pin 4 sits in the component's second sub-part.
    EXPECT_EQ(Cell(grid, "4", "Part No."), "2");
    EXPECT_EQ(Cell(grid, "1", "Net"), "A1");
    EXPECT_FALSE(HasCaption(grid, "IO Bank #")) << "no FPGA band for a plain component";
    EXPECT_FALSE(Of(Closed(), "Combo_PortFilter").Find("visible")->AsBool());
    EXPECT_EQ(Texts(*Of(Closed(), "Combo_Pairs").Find("items")),
              (std::vector<std::string>{"Show All Pins", "Show Pairs From Directives"}));
}

TEST_F(ComponentDialog, NewTakesTheSmallestFreeNumberAndTheMenuListsTheIdsInUse) {
    Open();
    // Before the actions, pins 12 and 13 hold id 1, and 14 has no id.
    TSwapComponent& u7 = Component("U7");  // 12 and 13 are in group 1

    // After the edits the ids in use are 1 (pin 12), 2 and 4. New, chosen while 12 still holds 1,
    // takes the smallest free id: 3.
    EXPECT_TRUE(
        Run(u7, {"edit PinGrid 13 Pin Group=2", "edit PinGrid 14 Pin Group=4", "select PinGrid 12",
                 "menu PinGrid Add To Pin-Swap Group>&New", "press OK"}));

    EXPECT_EQ(u7.PinSwapData, "Pin_12=3|Pin_13=2|Pin_14=4");
    // The first menu the person opened is the pin grid's context menu. Its group submenu starts
    // with New and then lists the ids in use in ascending order.
    const Value& menu = person.menus.at(0).items;
    const Value* add = nullptr;
    for (const Value& item : menu.AsArray())
        if (item.Find("caption") && item.Find("caption")->AsText() == "Add To Pin-Swap Group")
            add = &item;
    ASSERT_NE(add, nullptr);
    std::vector<std::string> ids;
    for (const Value& item : add->Find("items")->AsArray())
        ids.push_back(item.Find("caption")->AsText());
    EXPECT_EQ(ids, (std::vector<std::string>{"&New", "1", "2", "4"}));
}

TEST_F(ComponentDialog, FpgaShowsItsBandFiltersIoPinsAndPaintsTheCellsItCannotEdit) {
    Open();
    TSwapComponent& u7 = Component("U7");

    // The filter is switched only after the dialog opens, so Shown has the I/O-only rows and
    // Closed has every row.
    EXPECT_TRUE(Run(u7, {"combo Combo_PortFilter Show All Pins", "press OK"}));

    const Value& shown = Of(Shown(), "PinGrid");
    EXPECT_EQ(Shown().caption, "Configure Pin Swapping For [U7 in fpga-board.prj / Board1]");
    EXPECT_EQ(Of(Shown(), "Combo_PortFilter").Find("text")->AsText(), "Show I/O Pins Only");
    // Row order is not under test here, so the keys are sorted before comparing.
    std::vector<std::string> io = Keys(shown);
    std::sort(io.begin(), io.end());
    EXPECT_EQ(io, (std::vector<std::string>{"12", "13", "14"}));
    EXPECT_TRUE(HasCaption(shown, "IO Bank #"));
    EXPECT_TRUE(HasCaption(shown, "IO Standard"));
    EXPECT_FALSE(HasCaption(shown, "Slew Rate")) << "hidden until the user shows it";
    EXPECT_EQ(Cell(shown, "12", "IO Standard"), "LVCMOS 3.3V (24mA)");
    EXPECT_EQ(Cell(shown, "14", "IO Bank #"), "11");

    const Value& all = Of(Closed(), "PinGrid");
    // The five rows are 1A, 12, 13, 14 and 15. Pin 15 passes only now, because it has no device
    // pin.
    EXPECT_EQ(Keys(all).size(), 5u);
    // 1A is a configuration pin: its group cell is a plain shadow-coloured area.
    const Value& config = Row(all, "1A");
    EXPECT_EQ(config.Find("cells")->Find("Pin Group")->AsText(), "");
    EXPECT_EQ(
        config.Find("colours")->Find("Pin Group")->AsInt(),
        static_cast<std::int64_t>(platform::SystemColour(platform::SystemColourId::ButtonShadow)));
    // An editable I/O row carries no colours object at all.
    EXPECT_EQ(Row(all, "12").Find("colours"), nullptr);
}

TEST_F(ComponentDialog, PinPropertiesGroupIoPinsByKindAndSkipRowsThatAreNotEditable) {
    Open();
    TSwapComponent& u7 = Component("U7");

    EXPECT_TRUE(Run(u7, {"combo Combo_PortFilter Show All Pins", "select PinGrid 1A,13,14",
                         "menu PinGrid Assign Pin-Swap Groups By>&Pin Properties", "press OK"}));

    // 13 is a clock pin, 14 a reference pin; 1A is no IO pin and keeps its empty id; 12 was
    // not selected and keeps group 1.
    EXPECT_EQ(u7.PinSwapData, "Pin_12=1|Pin_13=IO_CLK|Pin_14=IO_VREF");
}

TEST_F(ComponentDialog, AssigningByAColumnGroupsPinsWithEqualValues) {
    Open();
    TSwapComponent& u1 = Component("U1");

    EXPECT_TRUE(Run(
        u1, {"select PinGrid all", "menu PinGrid Assign Pin-Swap Groups By>Part No.", "press OK"}));

    // Pins with an equal Part No. share an id. U1's two pins sit in different sub-parts, so they
    // get 1 and 2.
    EXPECT_EQ(u1.PinSwapData, "Pin_1=1|Pin_4=2");
}

TEST_F(ComponentDialog, RowsTheFilterHidesKeepTheirIds) {
    DesignData design = ConfigDesign();
    // Pin 15 has no device pin, so the default I/O-only filter hides it. Giving it id 7 shows
    // whether a hidden row's id survives OK.
    SheetPin(design, "U7", "15").pinSwap = "7";  // pin 15 has no device pin: hidden
    Open(std::move(design));
    TSwapComponent& u7 = Component("U7");

    EXPECT_TRUE(
        Run(u7, {"select PinGrid 12", "menu PinGrid Remove From Pin-Swap Group", "press OK"}));

    // Only pins 12, 13 and 14 pass the I/O filter: 15 has no device pin and 1A is a configuration
    // pin.
    EXPECT_EQ(Keys(Of(Closed(), "PinGrid")).size(), 3u);
    // Removing 12 drops its entry. 13 keeps 1, and the hidden 15 keeps 7.
    EXPECT_EQ(u7.PinSwapData, "Pin_13=1|Pin_15=7");
}

TEST_F(ComponentDialog, CancelLeavesTheTextsAndSettingsAsTheyWere) {
    Open();
    TSwapComponent& u7 = Component("U7");
    const std::string pin = u7.PinSwapData, part = u7.PartSwapData, pair = u7.PairSwapData;

    // Changes on both pages and a column toggle are all discarded, and Cancel makes the call
    // return false.
    EXPECT_FALSE(Run(
        u7, {"select PinGrid 12,13,14", "menu PinGrid Remove From Pin-Swap Group",
             "menu PinGrid Show/Hide Columns...>Type", "page Differential Pair Swapping",
             "select PairGrid 14", "menu PairGrid Remove From Pair-Swap Group", "press Cancel"}));

    EXPECT_EQ(u7.PinSwapData, pin);
    EXPECT_EQ(u7.PartSwapData, part);
    EXPECT_EQ(u7.PairSwapData, pair);
    host::IOptionStore* options = Client()->GetOptionStore();
    // The default "none" comes back, which shows that Cancel stored no settings under the dialog's
    // section.
    EXPECT_EQ(options->ReadString(u"Tessaro\\Configure Swap For FPGA", u"ActivePageIndex", u"none"),
              u"none");
}

// ---- Saved settings
// ------------------------------------------------------------------------------

TEST_F(ComponentDialog, OkSavesLayoutsVisibilityFilterAndPageForTheNextOpening) {
    Open();
    TSwapComponent& u7 = Component("U7");
    EXPECT_TRUE(Run(u7, {"menu PinGrid Show/Hide Columns...>Type", "sort PinGrid Designator desc",
                         "combo Combo_PortFilter Show All Pins", "page Part Swapping",
                         "sort PartPinList Pin Name desc", "press OK"}));
    host::IOptionStore* options = Client()->GetOptionStore();
    const std::u16string section = u"Tessaro\\Configure Swap For FPGA";
    EXPECT_EQ(options->ReadString(section, u"PinGrid.PinGridType.Visible", u""), u"False");
    EXPECT_EQ(options->ReadString(section, u"PortFilter", u""), u"0");
    // Pages are counted from zero, so Part Swapping, the third page, is stored as 2.
    EXPECT_EQ(options->ReadString(section, u"ActivePageIndex", u""), u"2");
    // Each list keeps its own sort order.
    EXPECT_EQ(options->ReadString(section, u"PinGrid.SortOrderNew", u""),
              u"PinGridDesignator:desc");
    EXPECT_EQ(options->ReadString(section, u"PartPinList.SortOrderNew", u""),
              u"PartPinListPinName:desc");

    // Queued before the second opening, so that dialog closes at once with Cancel. The expected
    // layout therefore comes from the settings saved by the first OK.
    person.Act("press Cancel");
    // The first view of the second opening is the one at this index.
    const std::size_t before = person.FormsSeen().size();
    EXPECT_FALSE(ConfigureComponentPinSwap(0, Component("U7")));
    const platform::FormView& again = person.FormsSeen().at(before).view;
    EXPECT_EQ(Of(again, "PageControl").Find("page")->AsText(), "Part Swapping");
    EXPECT_EQ(Of(again, "Combo_PortFilter").Find("text")->AsText(), "Show All Pins");
    const Value& grid = Of(again, "PinGrid");
    EXPECT_FALSE(HasCaption(grid, "Type"));
    // Designators are sorted descending as text. "1A" comes before "15" because 'A' sorts after
    // '5'.
    EXPECT_EQ(Keys(grid), (std::vector<std::string>{"1A", "15", "14", "13", "12"}));
    // Column 1 of the part pin list is the Pin Name column, which was sorted descending.
    EXPECT_EQ(Of(again, "PartPinList").Find("columns")->AsArray().at(1).Find("sort")->AsText(),
              "desc");
}

// ---- The pair page
// -------------------------------------------------------------------------------

TEST_F(ComponentDialog, DirectivePairsPutThePinWhoseNameSortsLaterFirstAndPassTheFilterByBothPins) {
    Open();
    TSwapComponent& u7 = Component("U7");

    EXPECT_TRUE(
        Run(u7, {"page Differential Pair Swapping", "combo Combo_Pairs Show Pairs From Directives",
                 "page Pin Swapping", "combo Combo_PortFilter Show All Pins",
                 "page Differential Pair Swapping", "press OK"}));

    // 15 has no device pin, so with "Show I/O Pins Only" its pair is not shown.
    EXPECT_EQ(Keys(Of(After("combo Combo_Pairs Show Pairs From Directives"), "PairGrid")),
              std::vector<std::string>{});
    const Value& grid = Of(Closed(), "PairGrid");
    ASSERT_EQ(Keys(grid), std::vector<std::string>{"14"});
    // Pin 14 sits in the columns numbered 0 because its name sorts after the name of pin 15.
    EXPECT_EQ(Cell(grid, "14", "Pin Name 0"), "IO_L02P_3");
    EXPECT_EQ(Cell(grid, "14", "Designator 1"), "15");
    EXPECT_EQ(Cell(grid, "14", "Pair Group"), "1");
    // The pair's group id is written for both of its pins.
    EXPECT_EQ(u7.PairSwapData, "Pair_14=1|Pair_15=1");
}

TEST_F(ComponentDialog, FpgaPairsComeFromTheDevicesPairKeysAndNewGroupsReachBothPins) {
    Open();
    TSwapComponent& u7 = Component("U7");

    EXPECT_TRUE(
        Run(u7, {"page Differential Pair Swapping", "combo Combo_Pairs Show Pairs From FPGA",
                 "select PairGrid 12", "menu PairGrid Add To Pair-Swap Group>&New", "press OK"}));

    const Value& grid = Of(Closed(), "PairGrid");
    ASSERT_EQ(Keys(grid), std::vector<std::string>{"12"});
    // Pins 12 and 13 share a pair key in the device data, so in FPGA mode they form one row.
    EXPECT_EQ(Cell(grid, "12", "Designator 1"), "13");
    EXPECT_EQ(Cell(grid, "12", "Bank 0"), "3");
    // The directive pair 14 and 15 already uses id 1, so New takes 2. Both pins of the new pair
    // get it, and the existing pair stays in the text.
    EXPECT_EQ(u7.PairSwapData, "Pair_12=2|Pair_13=2|Pair_14=1|Pair_15=1");
}

TEST_F(ComponentDialog, ThreeDevicePinsWithOnePairKeyGiveNoRow) {
    DesignData design = ConfigDesign();
    // P14 is given the pair key that P12 and P13 already share. With three pins on one key, the
    // device data yields no pair row for it.
    DevicePin(design, "P14").diff = {"L01", "P", "l01_3"};
    Open(std::move(design));

    EXPECT_TRUE(Run(Component("U7"), {"page Differential Pair Swapping",
                                      "combo Combo_Pairs Show Pairs From FPGA", "press OK"}));

    EXPECT_EQ(Keys(Of(Closed(), "PairGrid")), std::vector<std::string>{});
}

TEST_F(ComponentDialog, AllPinsModeShowsOnePinARowWithSingleCaptions) {
    Open();
    // The pair page of a plain component starts in Show All Pins mode.
    EXPECT_TRUE(Run(Component("U1"), {"page Differential Pair Swapping", "press OK"}));
    const Value& grid = Of(Closed(), "PairGrid");
    EXPECT_EQ(Keys(grid), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(Captions(grid),
              (std::vector<std::string>{"Designator", "Pin Name", "Net", "Type", "Pair Group"}));
}

// ---- The part page
// -------------------------------------------------------------------------------

TEST_F(ComponentDialog, RemovingASubPartFromItsGroupClearsThePartIdsOfItsPins) {
    Open();
    TSwapComponent& u1 = Component("U1");
    // U1's part text before editing: each of its two pins holds part id 1 and sequence 1.
    ASSERT_EQ(u1.PartSwapData, "Part_1=1|PartPin_1=1|Part_4=1|PartPin_4=1");

    EXPECT_TRUE(Run(u1, {"page Part Swapping", "select PartList 1",
                         "menu PartList Remove From Part-Swap Group", "press OK"}));

    // Sub-part 1 holds only pin 1, so only Part_1 goes. The sequence entry PartPin_1 stays.
    EXPECT_EQ(u1.PartSwapData, "PartPin_1=1|Part_4=1|PartPin_4=1");
    EXPECT_EQ(Keys(Of(Shown(), "PartPinList")), (std::vector<std::string>{"1", "4"}));
    // Sub-part 2 is listed under its sub-part name, U1B.
    EXPECT_EQ(Cell(Of(Shown(), "PartList"), "2", "Name"), "U1B");
}

TEST_F(ComponentDialog, PartPinListFollowsTheSubPartSelectionAfterTenMillisecondsAndKeepsTypedIds) {
    Open();
    TSwapComponent& u1 = Component("U1");

    // The actions are numbered from 0. The second "wait 5", at index 4, completes the 10 ms after
    // the selection. "select PartList none" then gets its own full wait.
    EXPECT_TRUE(
        Run(u1, {"page Part Swapping", "edit PartPinList 4 Sequence ID=5", "select PartList 1",
                 "wait 5", "wait 5", "select PartList none", "wait 10", "press OK"}));

    // After uses the first "wait 5", when only 5 ms had passed, so the list still shows both pins.
    EXPECT_EQ(Keys(Of(After("wait 5"), "PartPinList")), (std::vector<std::string>{"1", "4"}))
        << "not yet rebuilt";
    // Ten milliseconds after the selection, the list is rebuilt to show only the pins of sub-part
    // 1.
    EXPECT_EQ(Keys(Of(person.taken.at(4).view, "PartPinList")), std::vector<std::string>{"1"});
    EXPECT_EQ(Keys(Of(Closed(), "PartPinList")), std::vector<std::string>{});
    // The sequence id 5 typed for pin 4 survives both rebuilds of the list and reaches the text.
    EXPECT_EQ(u1.PartSwapData, "Part_1=1|PartPin_1=1|Part_4=1|PartPin_4=5");
}

// ---- The footprint preview ----------------------------------------------------------------------

TEST_F(ComponentDialog, PreviewColoursPadsByBankAndLeavesBanksThatAreNoNumberUncoloured) {
    DesignData design = ConfigDesign();
    // The bank of P14 is made a text that is no number, so its pad gets no colour.
    DevicePin(design, "P14").bank = "B2";
    Open(std::move(design));

    // The highlight mode is changed on the combo box, before OK.
    EXPECT_TRUE(Run(Component("U7"), {"combo FPGAHighlightComboBox Bank Number", "press OK"}));

    const Value& preview = Of(Closed(), "PreviewPanel");
    EXPECT_EQ(preview.Find("component")->AsText(), "U7");
    const Value& colours = *preview.Find("padColours");
    EXPECT_EQ(colours.Find("12")->AsInt(), 5737262);  // bank 3
    EXPECT_EQ(colours.Find("1A")->AsInt(), 3937500);  // bank 0
    EXPECT_EQ(colours.Find("14"), nullptr);           // bank "B2"
    EXPECT_EQ(colours.Find("15"), nullptr);           // no device pin
    // Highlighting is enabled because the project has a board for the preview.
    EXPECT_TRUE(Of(Shown(), "FPGAHighlightComboBox").Find("enabled")->AsBool());
}

TEST_F(ComponentDialog, SelectionGoesToThePreviewAfterTenMillisecondsAndComesBack) {
    Open();

    EXPECT_TRUE(Run(Component("U7"), {"select PinGrid 12,13", "wait 10", "preview-select 14",
                                      "page Differential Pair Swapping", "press OK"}));

    auto pads = [&](const std::string& action) {
        return Texts(*Of(After(action), "PreviewPanel").Find("selectedPads"));
    };
    // Right after the grid selection, the preview has not yet been told about it.
    EXPECT_EQ(pads("select PinGrid 12,13"), std::vector<std::string>{});
    EXPECT_EQ(pads("wait 10"), (std::vector<std::string>{"12", "13"}));
    // A pad picked in the preview selects the matching row in the pin grid, replacing 12 and 13.
    EXPECT_EQ(Texts(*Of(After("preview-select 14"), "PinGrid").Find("selected")),
              std::vector<std::string>{"14"});
    // The pair page shows pins alone: the row of 14 is selected there too.
    EXPECT_EQ(Texts(*Of(Closed(), "PairGrid").Find("selected")), std::vector<std::string>{"14"});
}

TEST_F(ComponentDialog, WithoutABoardInTheProjectThePreviewSaysSoAndHighlightingStaysOff) {
    DesignData design = ConfigDesign();
    // Listing the board file as a free document leaves the project without a board.
    design.freeDocuments.push_back(design.board->file);
    Open(std::move(design));

    EXPECT_TRUE(Run(Component("U7"), {"press OK"}));
    const Value& preview = Of(Closed(), "PreviewPanel");
    EXPECT_EQ(preview.Find("caption")->AsText(),
              "Footprint preview: could not locate PcbDoc in the project");
    // Without a board, the preview area is a plain panel that carries only the caption.
    EXPECT_EQ(preview.Find("kind")->AsText(), "panel");
    EXPECT_FALSE(Of(Closed(), "FPGAHighlightComboBox").Find("enabled")->AsBool());
}

}  // namespace
}  // namespace tessaro::test
