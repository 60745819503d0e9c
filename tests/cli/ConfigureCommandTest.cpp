// "ConfigureTessaro" run through the built program on every component of a board: the person's
// actions on the all-components dialog, its questions, and the design written afterwards.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/CommandFolder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using json = nlohmann::json;

// configure-board.json: U1 (8 pins, pin groups A and B, pin swapping on), U2 (8 pins) and U3
// (6 pins) without information, U4 (two gates that swap as parts), J1.
class ConfigureAllComponents : public CommandFolder {
  protected:
    // The base set-up runs first because the paths below are built under dir_ and the fixture is
    // taken from the base class's Fixture; transcript and output get fixed names, so every run in
    // one test overwrites the same two files.
    void SetUp() override {
        CommandFolder::SetUp();
        design_ = Fixture("configure-board.json");
        transcript_ = dir_ / "t.jsonl";
        output_ = dir_ / "out.json";
    }

    // Runs the command from the board with the actions and answers; the transcript's events.
    Outcome Configure(const std::vector<std::string>& actions,
                      const std::vector<std::string>& answers = {},
                      const std::vector<std::string>& more = {}) {
        // Each action becomes an "--act" pair and each answer an "--answer" pair, both kept in the
        // order given, and the extra arguments go last so a test can add "--document",
        // "--parameters" or "--options" without repeating the common part.
        std::vector<std::string> args{"run",           "ConfigureTessaro",   design_.string(),
                                      "--transcript",  transcript_.string(), "--output",
                                      output_.string()};
        for (const std::string& action : actions) args.insert(args.end(), {"--act", action});
        for (const std::string& answer : answers) args.insert(args.end(), {"--answer", answer});
        args.insert(args.end(), more.begin(), more.end());
        return Run(args);
    }
    // Parses the whole transcript each time it is called and keeps the events whose "event" field
    // equals kind, in file order; a line without an "event" field makes at throw, so a malformed
    // transcript fails the test.
    std::vector<json> Events(const std::string& kind) const {
        std::vector<json> found;
        for (const json& event : JsonLines(ReadText(transcript_.string())))
            if (event.at("event") == kind) found.push_back(event);
        return found;
    }
    // The dialog's grid as it was when the form closed.
    json ClosedGrid() const {
        // Takes the first closed TConfigureAllPinSwap form, which skips the component dialog's own
        // form events; if that dialog never closed, a null json comes back and the caller's later
        // at("rows") throws.
        for (const json& form : Events("form"))
            if (form.at("phase") == "closed" && form.at("form") == "TConfigureAllPinSwap")
                return form.at("controls").at("Grid_Main");
        return {};
    }
    // Keeps the grid's row order, so tests compare the order the dialog shows as well as which
    // rows it has.
    static std::vector<std::string> RowKeys(const json& grid) {
        std::vector<std::string> keys;
        for (const json& row : grid.at("rows")) keys.push_back(row.at("key"));
        return keys;
    }
    // Returns a reference into grid, so the caller must keep grid alive; a missing key throws
    // instead of returning an empty row, which turns a hidden row into a failed test.
    static const json& Row(const json& grid, const std::string& key) {
        for (const json& row : grid.at("rows"))
            if (row.at("key") == key) return row;
        throw std::runtime_error("no row " + key);
    }
    json Written() const { return json::parse(ReadText(output_.string())); }
    // Concatenates the pins of every schematic entry with this designator in the order they
    // appear, so a component placed as several sub-parts gives all its pins in one list, for
    // example U4's two gates give six ids.
    static std::vector<std::string> PinSwapIds(const json& design, const std::string& designator) {
        std::vector<std::string> ids;
        for (const json& c : design.at("schematics")[0].at("components"))
            if (c.at("designator") == designator)
                for (const json& pin : c.at("pins")) ids.push_back(pin.at("pinSwap"));
        return ids;
    }
    // Looks only at the board's components and converts the switch to bool, so a missing
    // designator throws and a non-boolean value fails the conversion.
    static bool BoardSwitch(const json& design, const std::string& designator, const char* key) {
        for (const json& c : design.at("board").at("components"))
            if (c.at("designator") == designator) return c.at(key);
        throw std::runtime_error("no board component " + designator);
    }

    fs::path design_;
    fs::path transcript_;
    fs::path output_;
};

TEST_F(ConfigureAllComponents, ShowsEveryComponentWithItsStatusAndTheBoardsSwitches) {
    // No actions and no answers: the test only checks the dialog as it was first shown, so the
    // first form event is the opening one.
    const Outcome r = Configure({});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json shown = Events("form").at(0);
    EXPECT_EQ(shown.at("form"), "TConfigureAllPinSwap");
    EXPECT_EQ(shown.at("caption"), "Configure Swapping Information In Components");
    const json& controls = shown.at("controls");
    EXPECT_EQ(controls.at("Check_SwappableOnly").at("checked"), false);
    const json& grid = controls.at("Grid_Main");
    // Sorted on the pin-swap status: components without information first.
    EXPECT_EQ(RowKeys(grid), (std::vector<std::string>{"U2", "U3", "U4", "J1", "U1"}));
    EXPECT_EQ(grid.at("focused"), "U2");
    std::vector<std::string> bands;
    for (const json& column : grid.at("columns")) bands.push_back(column.at("band"));
    // Only the last column band is checked, because the board column band is expected to close the
    // grid when the command starts from the board.
    EXPECT_EQ(bands.back(), "Enable in PCB") << "started from a board";

    const json& u1 = Row(grid, "U1").at("cells");
    EXPECT_EQ(u1.at("Pin Swap Data"), "(8/8)");
    EXPECT_EQ(u1.at("Part Swap Data"), "");
    EXPECT_EQ(u1.at("Pin Swap"), true);
    // An empty cell rather than false means the row has no check box at all.
    EXPECT_EQ(u1.at("Part Swap"), "") << "no part information: no check box";
    const json& u4 = Row(grid, "U4").at("cells");
    EXPECT_EQ(u4.at("Part Swap Data"), "(6/6)");
    EXPECT_EQ(u4.at("Parts"), "2/2");
    EXPECT_EQ(u4.at("Comment"), "74HC00");
    EXPECT_EQ(u4.at("Footprint"), "SOIC-14");
    EXPECT_FALSE(Row(grid, "U1").contains("icons")) << "nothing changed yet";

    // The window colour, scaled by 0.92 for the component's own columns and 0.97 for parts.
    std::map<std::string, int> colours;
    // Per channel, 255 × 0.92 ≈ 235 = 0xEB and 255 × 0.97 ≈ 247 = 0xF7, while the Pin Swap Data
    // column keeps the unscaled white 0xFFFFFF.
    for (const json& column : grid.at("columns"))
        colours[column.at("caption")] = column.at("colour");
    EXPECT_EQ(colours.at("Designator"), 0xEBEBEB);
    EXPECT_EQ(colours.at("Pin Swap Data"), 0xFFFFFF);
    EXPECT_EQ(colours.at("Part Swap Data"), 0xF7F7F7);
    EXPECT_EQ(colours.at("Part Swap"), 0xF7F7F7);
}

TEST_F(ConfigureAllComponents, FromASheetThereAreNoBoardSwitches) {
    // Naming the sheet document makes the command start from a schematic, which the test expects
    // to drop the board column band while keeping the parts count.
    const Outcome r = Configure({}, {}, {"--document", "config.sch"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json grid = Events("form").at(0).at("controls").at("Grid_Main");
    for (const json& column : grid.at("columns")) EXPECT_NE(column.at("band"), "Enable in PCB");
    EXPECT_EQ(Row(grid, "U4").at("cells").at("Parts"), "2/2");
}

TEST_F(ConfigureAllComponents, DisablesCopiesPastesPartlyAndWritesTheDesign) {
    // U1's pin switch is turned off, its eight-pin information is copied and pasted onto U2 (8
    // pins) and U3 (6 pins); only U2 matches, so the partial-paste question counts 1 of 2, and the
    // box then hides rows without information before OK.
    const Outcome r = Configure(
        {"select Grid_Main U1", "menu Grid_Main Disable Pin-Swapping for Selected Components",
         "menu Grid_Main Copy Pin-Swap Information", "select Grid_Main U2,U3",
         "menu Grid_Main Paste Pin-Swap Information", "check Check_SwappableOnly on", "press OK"},
        {"Confirm Partial Paste=Yes", "Confirm Update Schmatic Sheets?=OK"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::vector<json> dialogs = Events("dialog");
    ASSERT_EQ(dialogs.size(), 2u) << ReadText(transcript_.string());
    EXPECT_EQ(dialogs[0].at("caption"), "Confirm Partial Paste");
    EXPECT_EQ(dialogs[0].at("text"),
              "There are 1 Components (From 2 Selected) that cannot be updated.\r\r"
              "Confirm Paste Pin-Swap information into 1 Components");
    // Only U2 counts as modified here: U1 had only its switch changed, which does not count for
    // this question.
    EXPECT_EQ(dialogs[1].at("caption"), "Confirm Update Schmatic Sheets?");
    EXPECT_EQ(dialogs[1].at("text"),
              "1 Component has been modified.\r\rConfirm update 1 Sub-Parts in Schematic Sheets");

    // U3 and J1 have no information and drop out; U2 now has information and appears after U1.
    const json grid = ClosedGrid();
    EXPECT_EQ(RowKeys(grid), (std::vector<std::string>{"U4", "U1", "U2"}))
        << "only components with information once the box is checked";
    EXPECT_EQ(Row(grid, "U2").at("cells").at("Pin Swap Data"), "(8/8)");
    EXPECT_EQ(Row(grid, "U2").at("icons").at("Pin Swap Data"), 99) << "new information";
    EXPECT_EQ(Row(grid, "U1").at("cells").at("Pin Swap"), false);

    const json written = Written();
    EXPECT_EQ(PinSwapIds(written, "U2"), PinSwapIds(written, "U1"));
    EXPECT_EQ(PinSwapIds(written, "U2"),
              (std::vector<std::string>{"A", "A", "A", "A", "B", "B", "B", "B"}));
    // U3's six pins cannot take an eight-pin copy, so all its ids stay empty.
    EXPECT_EQ(PinSwapIds(written, "U3"), std::vector<std::string>(6, "")) << "6 pins: not pasted";
    EXPECT_FALSE(BoardSwitch(written, "U1", "pinSwap"));
    EXPECT_TRUE(BoardSwitch(written, "U4", "partSwap")) << "untouched";
}

TEST_F(ConfigureAllComponents, PasteIsOfferedOnlyAfterACopy) {
    // Paste is attempted with nothing copied; the test expects exit code 2, an error naming the
    // disabled item, and no output file.
    const Outcome r =
        Configure({"select Grid_Main U1,U2", "menu Grid_Main Paste Pin-Swap Information"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("menu item Paste Pin-Swap Information is disabled"), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(output_));
}

TEST_F(ConfigureAllComponents, CopyingAnEmptyTextAndPastingRemovesTheInformation) {
    // U2 has no information, so the copy is empty, and pasting it onto U1 clears U1's eight ids
    // and marks the cell "Removed".
    const Outcome r =
        Configure({"select Grid_Main U2", "menu Grid_Main Copy Pin-Swap Information",
                   "select Grid_Main U1", "menu Grid_Main Paste Pin-Swap Information", "press OK"},
                  {"Confirm Update Schmatic Sheets?=OK"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Copied, not bound to a reference, because ClosedGrid returns a temporary that would be gone
    // before the next line.
    const json u1 = Row(ClosedGrid(), "U1");
    EXPECT_EQ(u1.at("cells").at("Pin Swap Data"), "Removed");
    EXPECT_EQ(u1.at("icons").at("Pin Swap Data"), 98);
    EXPECT_EQ(PinSwapIds(Written(), "U1"), std::vector<std::string>(8, ""));
}

TEST_F(ConfigureAllComponents, ASwitchChangedBeforeItsRowWasHiddenIsStillApplied) {
    // U1 loses its information, so the box hides its row; its switch still goes to the board.
    const Outcome r = Configure(
        {"check Grid_Main U1 Pin Swap off", "select Grid_Main U2",
         "menu Grid_Main Copy Pin-Swap Information", "select Grid_Main U1",
         "menu Grid_Main Paste Pin-Swap Information", "check Check_SwappableOnly on", "press OK"},
        {"Confirm Update Schmatic Sheets?=OK"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(RowKeys(ClosedGrid()), (std::vector<std::string>{"U4"}));
    EXPECT_FALSE(BoardSwitch(Written(), "U1", "pinSwap"));
}

TEST_F(ConfigureAllComponents, OnlySwitchChangesCloseWithoutAQuestion) {
    // A menu item that changes only switches: OK then closes with no confirmation, and U4's part
    // switch is written off.
    const Outcome r =
        Configure({"menu Grid_Main Disable Part-Swapping for All Components", "press OK"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Events("dialog").empty()) << ReadText(transcript_.string());
    EXPECT_FALSE(BoardSwitch(Written(), "U4", "partSwap"));
}

TEST_F(ConfigureAllComponents, CancelAfterEditsAsksAndWritesTheDesignUnchanged) {
    // The design as the program writes it unchanged, to compare bytes with.
    const fs::path canonical = dir_ / "canonical.json";
    // The check command rewrites the fixture in the program's own output format, so the byte
    // comparison below is not upset by formatting alone.
    ASSERT_EQ(Run({"check", design_.string(), "--output", canonical.string()}).exitCode, 0);
    design_ = canonical;
    // The abandon question counts both U1, whose switch changed, and U2, which received the paste,
    // giving "2 Components".
    const Outcome r = Configure(
        {"select Grid_Main U1", "menu Grid_Main Disable Pin-Swapping for Selected Components",
         "menu Grid_Main Copy Pin-Swap Information", "select Grid_Main U2",
         "menu Grid_Main Paste Pin-Swap Information", "press Cancel"},
        {"Confirm Abandon Changes?=Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> dialogs = Events("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].at("text"),
              "2 Components have been modified.\r\r"
              "Are you sure that you want to lose these changes?");
    // Even after Cancel, an output file is written, and it must equal the unchanged design byte
    // for byte.
    EXPECT_EQ(ReadText(output_.string()), ReadText(canonical.string()));
}

TEST_F(ConfigureAllComponents, DecliningTheOKQuestionKeepsTheDialogOpen) {
    // The first "press OK" gets Cancel on its question, so the form stays open and the next "press
    // Cancel" reaches it and raises the abandon question.
    const Outcome r = Configure(
        {"select Grid_Main U2", "menu Grid_Main Copy Pin-Swap Information", "select Grid_Main U1",
         "menu Grid_Main Paste Pin-Swap Information", "press OK", "press Cancel"},
        {"Confirm Update Schmatic Sheets?=Cancel", "Confirm Abandon Changes?=Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Events("form").back().at("result"), "Cancel");
    // The fixture's U1 starts with group "A" on its first pin; it is still there because the paste
    // was never written.
    EXPECT_EQ(PinSwapIds(Written(), "U1").front(), "A") << "nothing written";
}

TEST_F(ConfigureAllComponents, TheBoxIsSavedOnOKAndReadNextTime) {
    // Both runs share one option store, so the checked box saved by the first run's OK is what the
    // second run starts with.
    const fs::path options = dir_ / "options.json";
    ASSERT_EQ(
        Configure({"check Check_SwappableOnly on", "press OK"}, {}, {"--options", options.string()})
            .exitCode,
        0);
    ASSERT_EQ(Configure({}, {}, {"--options", options.string()}).exitCode, 0);
    const json controls = Events("form").at(0).at("controls");
    EXPECT_EQ(controls.at("Check_SwappableOnly").at("checked"), true);
    // With the box read back as checked, only U4 and U1, which have information, are listed.
    EXPECT_EQ(RowKeys(controls.at("Grid_Main")), (std::vector<std::string>{"U4", "U1"}));
}

// The document checks end the command with an error and write nothing.
struct RefusalCase {
    const char* name;
    // Selects which change the test body makes to the design; an empty text leaves the design as
    // it is.
    const char* edit;  // what is changed in the design
    std::vector<std::string> extra;
    const char* message;
    // Lets the test name print as the case's name instead of the struct's bytes.
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class ConfigureRefusal : public CommandFolder, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ConfigureRefusal, ShowsTheErrorAndWritesNothing) {
    const RefusalCase& c = GetParam();
    const fs::path design = Fixture("configure-board.json");
    json data = json::parse(ReadText(design.string()));
    // The text is compared as a std::string because comparing the const char* with == would
    // compare addresses, not contents.
    if (std::string(c.edit) == "no project") {
        data.erase("project");
    } else if (std::string(c.edit) == "does not compile") {
        data["project"]["compiles"] = false;
    }
    // The edited design replaces the fixture file, so the command reads the broken version.
    std::ofstream(design, std::ios::binary | std::ios::trunc) << data.dump(2);
    const fs::path transcript = dir_ / "t.jsonl", output = dir_ / "out.json";
    std::vector<std::string> args{"run",          "ConfigureTessaro",  design.string(),
                                  "--transcript", transcript.string(), "--output",
                                  output.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const Outcome r = Run(args);
    // A refused command is expected to end with exit code 5, show exactly one error dialog or
    // form, and leave no output file.
    EXPECT_EQ(r.exitCode, 5) << r.err;
    std::vector<json> dialogs;
    // Both dialog and form events are counted, so a form that opened before the refusal would also
    // fail the size check.
    for (const json& event : JsonLines(ReadText(transcript.string())))
        if (event.at("event") == "dialog" || event.at("event") == "form") dialogs.push_back(event);
    ASSERT_EQ(dialogs.size(), 1u) << ReadText(transcript.string());
    EXPECT_EQ(dialogs[0].at("kind"), "error");
    EXPECT_EQ(dialogs[0].at("text"), c.message);
    EXPECT_FALSE(fs::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ConfigureRefusal,
    ::testing::Values(
        RefusalCase{"NoProject",
                    "no project",
                    {},
                    "Pin/Net Optimization requires that the board is part of a PCB Project"},
        RefusalCase{"DoesNotCompile", "does not compile", {}, "Failed to Compile: config.prj"},
        RefusalCase{"UnknownUniqueId",
                    "",
                    {"--parameters", "UniqueId=NOPE"},
                    "Unable To Locate Component with UniqueID: NOPE"}),
    ByPrinted());

// One component, named by "UniqueId" from a sheet: the component dialog, its question, and
// every placed sub-part written.
TEST_F(ConfigureAllComponents, OneComponentGetsANewGroupOnEveryPlacedSubPart) {
    // Pins 1 and 4 are put into one new group on U4, whose two gates are separate placed
    // sub-parts, so the question counts 2 sub-parts.
    const Outcome r =
        Configure({"select PinGrid 1,4", "menu PinGrid Add To Pin-Swap Group>&New", "press OK"},
                  {"Confirm Update Schmatic Sheets?=OK"},
                  {"--document", "config.sch", "--parameters", "UniqueId=CFG0004"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Events("form").at(0).at("form"), "TConfigureComponentPinSwap");
    const std::vector<json> dialogs = Events("dialog");
    ASSERT_EQ(dialogs.size(), 1u) << ReadText(transcript_.string());
    EXPECT_EQ(dialogs[0].at("text"),
              "U4 has been modified\r\rConfirm update 2 Sub-Parts in Schematic Sheets");
    // The two gates are two schematic entries: each carries the ids of its own pins.
    const std::vector<std::string> ids = PinSwapIds(Written(), "U4");
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_FALSE(ids[0].empty());
    EXPECT_EQ(ids[3], ids[0]) << "pin 4 sits on the second gate";
    // Pin 2 was not selected, so it gets no group.
    EXPECT_EQ(ids[1], "");
}

TEST_F(ConfigureAllComponents, ADoubleClickedComponentIsEditedAndItsRowRefreshed) {
    // The double-click opens the component dialog, the first "press OK" closes it, and the second
    // closes the all-components dialog.
    const Outcome r = Configure({"dblclick Grid_Main U2", "select PinGrid 1,2",
                                 "menu PinGrid Add To Pin-Swap Group>&New", "press OK", "press OK"},
                                {"Confirm Update Schmatic Sheets?=OK"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> forms = Events("form");
    // Four form events are expected, with the component dialog's form second.
    ASSERT_EQ(forms.size(), 4u);
    EXPECT_EQ(forms[1].at("form"), "TConfigureComponentPinSwap");
    const json u2 = Row(ClosedGrid(), "U2");
    // Two of U2's eight pins now have information, giving "(2/8)".
    EXPECT_EQ(u2.at("cells").at("Pin Swap Data"), "(2/8)");
    EXPECT_EQ(u2.at("icons").at("Pin Swap Data"), 99);
    const std::vector<std::string> ids = PinSwapIds(Written(), "U2");
    EXPECT_FALSE(ids.at(0).empty());
    EXPECT_EQ(ids.at(1), ids.at(0));
    EXPECT_EQ(ids.at(2), "");
}

TEST_F(ConfigureAllComponents, TheContextComponentWinsOverUniqueId) {
    json data = json::parse(ReadText(design_.string()));
    // Index 2 of the first schematic's components is U3; marking it as the context component
    // should win over the UniqueId of U1.
    data["schematics"][0]["components"][2]["context"] = true;  // U3
    std::ofstream(design_, std::ios::binary | std::ios::trunc) << data.dump(2);
    const Outcome r = Configure(
        {}, {},
        {"--document", "config.sch", "--parameters", "ContextSensitive=True|UniqueId=CFG0001"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json form = Events("form").at(0);
    EXPECT_EQ(form.at("form"), "TConfigureComponentPinSwap");
    std::vector<std::string> pins = RowKeys(form.at("controls").at("PinGrid"));
    EXPECT_EQ(pins.size(), 6u) << "U3's six pins, not U1's eight";
}

// The new group is one the automatic run then swaps by: two-crossed.json without its group.
using ConfigureThenOptimise = CrossedDesignFolder;

TEST_F(ConfigureThenOptimise, ANewGroupIsUsedByTheAutomaticRun) {
    // Every pin of the first schematic component loses its group, so the starting design has
    // nothing to swap by.
    json data = json::parse(ReadText(design_.string()));
    for (json& pin : data["schematics"][0]["components"][0]["pins"]) pin["pinSwap"] = "";
    std::ofstream(design_, std::ios::binary | std::ios::trunc) << data.dump(2);
    const fs::path configured = dir_ / "configured.json", optimised = dir_ / "optimised.json";
    // The same seed is used in both automatic runs, so the group added in between is the only
    // thing that differs.
    const Outcome before = Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--seed", "1",
                                "--output", optimised.string()});
    ASSERT_EQ(before.exitCode, 0) << before.err;
    EXPECT_EQ(PadNets(json::parse(ReadText(optimised.string())), {"U1-1", "U1-2"}),
              (std::vector<std::string>{"A", "B"}))
        << "without a group nothing swaps";

    // Pins 1 and 2 of the component named by UniqueId=U1ID are grouped and the result is written
    // to configured.json; the input design is left as it was.
    const Outcome configure =
        Run({"run", "ConfigureTessaro", design_.string(), "--document", "crossed.sch",
             "--parameters", "UniqueId=U1ID", "--act", "select PinGrid 1,2", "--act",
             "menu PinGrid Add To Pin-Swap Group>&New", "--act", "press OK", "--answer",
             "Confirm Update Schmatic Sheets?=OK", "--output", configured.string()});
    ASSERT_EQ(configure.exitCode, 0) << configure.err;
    // The second run writes to the same optimised.json and overwrites the first result.
    const Outcome after = Run({"run", "RunAutoTessaro", configured.string(), "--yes", "--seed", "1",
                               "--output", optimised.string()});
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(PadNets(json::parse(ReadText(optimised.string())), {"U1-1", "U1-2"}),
              (std::vector<std::string>{"B", "A"}))
        << "the crossing is undone by swapping the two pins";
}

}  // namespace
}  // namespace tessaro::test
