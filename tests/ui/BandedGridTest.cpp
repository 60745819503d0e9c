// The banded grid over a table: sorting, grouping, selection and focus, the person's
// actions with their refusals, drawing hooks in the snapshot, incremental search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ParamNames.h"
#include "support/SmallPinGrid.h"

namespace tessaro::test {
namespace {

using Keys = std::vector<std::string>;

// Six pins in table order. As the sort results below bear out, the fields are designator, name,
// pin group, bank and IO flag; B1 and C2 are the only non-IO pins and have empty groups.
const std::vector<SmallPin> Pins = {
    {"A1", "CLK0", "1", 2, true}, {"A2", "D0", "2", 1, true},   {"B1", "VCC", "", 2, false},
    {"B2", "D1", "1", 1, true},   {"C1", "clk1", "2", 2, true}, {"C2", "GND", "", 0, false},
};

class BandedGridTest : public ::testing::Test {
  protected:
    // Sends one action to the grid under the control name PinGrid and returns its refusal text,
    // empty when accepted.
    std::string Act(const std::string& verb, std::vector<std::string> args) {
        return pins.grid.Act(ActionOn("PinGrid", verb, std::move(args)));
    }
    const platform::Value& Rows() {
        // Keeps the snapshot in a member so the returned reference stays valid until the next
        // call.
        snapshot = pins.grid.Snapshot();
        return *snapshot.Find("rows");
    }
    SmallPinGrid pins{Pins};
    platform::Value snapshot;
};

TEST_F(BandedGridTest, SortsOnSeveralColumnsKeepingTableOrderAmongEquals) {
    // true marks a descending key. Bank 2 comes first, and its groups "", "1", "2" give B1, A1,
    // C1; bank 1 then gives B2, A2, and bank 0 gives C2.
    pins.grid.SetSortOrder({{"ColBank", true}, {"ColGroup", false}});
    // Bank 2: groups "", "1", "2"; bank 1: "1", "2"; bank 0. B1 and... equal keys stay in order.
    EXPECT_EQ(pins.ShownKeys(), (Keys{"B1", "A1", "C1", "B2", "A2", "C2"}));
    // Group alone: "" holds B1 and C2, "1" holds A1 and B2, "2" holds A2 and C1, each pair in
    // table order.
    pins.grid.SetSortOrder({{"ColGroup", false}});
    EXPECT_EQ(pins.ShownKeys(), (Keys{"B1", "C2", "A1", "B2", "A2", "C1"}));
    EXPECT_EQ(pins.grid.SortOf(pins.grid.Column("ColGroup")), ui::SortDirection::Ascending);
    EXPECT_EQ(pins.grid.SortOf(pins.grid.Column("ColBank")), ui::SortDirection::None);
}

TEST_F(BandedGridTest, WholeNumbersSortByValueAndTextsWithoutRegardToCase) {
    // D1 has bank 10. Ascending bank puts 10 after 2, so banks compare as numbers; within bank 2
    // the names CLK0, clk1, VCC sort without case, where a case-sensitive order would put VCC
    // before clk1.
    pins.Add({"D1", "clk2", "10", 10, true});
    pins.grid.SetSortOrder({{"ColBank", false}, {"ColName", false}});
    EXPECT_EQ(pins.ShownKeys(), (Keys{"C2", "A2", "B2", "A1", "C1", "B1", "D1"}));
}

TEST_F(BandedGridTest, SortActionSortsByThatColumnAloneAndShowsIt) {
    pins.grid.SetSortOrder({{"ColBank", true}, {"ColGroup", false}});
    // The sort action replaces the two-key order with Pin Name alone; descending names VCC, GND,
    // D1, D0, clk1, CLK0 give the keys below.
    ASSERT_EQ(Act("sort", {"Pin Name", "desc"}), "");
    EXPECT_EQ(pins.grid.SortOrder(), (std::vector<ui::SortKey>{{"ColName", true}}));
    EXPECT_EQ(pins.ShownKeys(), (Keys{"B1", "C2", "B2", "A2", "C1", "A1"}));
    snapshot = pins.grid.Snapshot();
    const auto& columns = snapshot.Find("columns")->AsArray();
    // Only the sorted column carries a "sort" entry in the snapshot.
    EXPECT_EQ(*columns[1].Find("sort"), platform::Value("desc"));
    EXPECT_EQ(columns[0].Find("sort"), nullptr);
    EXPECT_EQ(Act("sort", {"Pin Name", "up"}), "sort needs a column and asc or desc");
}

TEST_F(BandedGridTest, GroupsStartCollapsedAndShowTheirRowsWhenExpanded) {
    int regrouped = 0;
    pins.grid.onGroupingChanged = [&] { ++regrouped; };
    // Grouping by Pin Group gives three groups, "", "1" and "2", each collapsed, and fires
    // onGroupingChanged once.
    ASSERT_EQ(Act("group", {"Pin Group"}), "");
    EXPECT_EQ(regrouped, 1);
    const auto& collapsed = Rows().AsArray();
    ASSERT_EQ(collapsed.size(), 3u);
    EXPECT_EQ(*collapsed[0].Find("group"), platform::Value("Pin Group: "));
    EXPECT_EQ(*collapsed[1].Find("group"), platform::Value("Pin Group: 1"));
    EXPECT_EQ(*collapsed[1].Find("expanded"), platform::Value(false));
    // A row hidden in a collapsed group cannot be selected.
    EXPECT_EQ(Act("select", {"A1"}), "row A1 in PinGrid is inside a collapsed group");

    // A group is named by its path of values, here {"1"}.
    pins.grid.SetExpanded({"1"}, true);
    EXPECT_EQ(pins.ShownKeys(), (Keys{"A1", "B2"}));
    pins.grid.ExpandAll();
    EXPECT_EQ(pins.ShownKeys(), (Keys{"B1", "C2", "A1", "B2", "A2", "C1"}));
    const auto& expanded = Rows().AsArray();
    // Three group rows plus six pin rows. Group rows sit at level 0 and their pins at level 1, so
    // the "1" header is at index 3 and A1 follows it at 4.
    ASSERT_EQ(expanded.size(), 9u);
    EXPECT_EQ(*expanded[4].Find("key"), platform::Value("A1"));
    EXPECT_EQ(*expanded[4].Find("level"), platform::Value(1));
    EXPECT_EQ(*expanded[3].Find("group"), platform::Value("Pin Group: 1"));
    EXPECT_EQ(*expanded[3].Find("expanded"), platform::Value(true));
    EXPECT_EQ(*expanded[3].Find("level"), platform::Value(0));
    EXPECT_EQ(Act("group", {"Pin Group"}), "PinGrid is already grouped by Pin Group");
    // "none" removes the grouping, leaving one row per record and no levels.
    ASSERT_EQ(Act("group", {"none"}), "");
    EXPECT_EQ(Rows().AsArray().size(), Pins.size());
    EXPECT_EQ(Rows().AsArray()[0].Find("level"), nullptr);
}

TEST_F(BandedGridTest, NestedGroupsFollowTheirColumnsSortDirection) {
    pins.grid.SetSortOrder({{"ColBank", true}});
    // Bank groups follow the descending sort (2, 1, 0); the IO column has no sort key, and its
    // groups come out ascending, False before True.
    pins.grid.SetGrouping({"ColBank", "ColIO"});
    pins.grid.ExpandAll();
    std::vector<std::string> lines;
    for (const auto& row : Rows().AsArray())
        lines.push_back(row.Find("group") ? row.Find("group")->AsText()
                                          : row.Find("key")->AsText());
    EXPECT_EQ(lines, (Keys{"IO Bank #: 2", "IO Pin: False", "B1", "IO Pin: True", "A1", "C1",
                           "IO Bank #: 1", "IO Pin: True", "A2", "B2", "IO Bank #: 0",
                           "IO Pin: False", "C2"}));
    // Collapsing bank 2 hides B1, A1 and C1 while banks 1 and 0 stay open.
    pins.grid.SetExpanded({"2"}, false);
    EXPECT_EQ(pins.ShownKeys(), (Keys{"A2", "B2", "C2"}));
}

TEST_F(BandedGridTest, FilteredRecordsAreNeitherShownNorNameable) {
    // The filter keeps only IO pins; B1 is then refused as if it did not exist.
    pins.table.SetFilter(
        [](const ui::MemTable& t, ui::RecordId id) { return t.Bool(id, "IOPin"); });
    EXPECT_EQ(pins.ShownKeys(), (Keys{"A1", "A2", "B2", "C1"}));
    EXPECT_EQ(Act("select", {"B1"}), "no such row B1 in PinGrid");
}

TEST_F(BandedGridTest, SelectSetsTheSelectionInOrderAndFocusesTheFirstKey) {
    int selectionChanges = 0, focusChanges = 0;
    pins.grid.onSelectionChanged = [&] { ++selectionChanges; };
    pins.grid.onFocusChanged = [&] { ++focusChanges; };
    // Keys are selected in the order given, and the first becomes focused.
    ASSERT_EQ(Act("select", {"B2,A1"}), "");
    EXPECT_EQ(pins.grid.SelectedKeys(), (Keys{"B2", "A1"}));
    EXPECT_EQ(pins.grid.FocusedKey(), "B2");
    ASSERT_EQ(Act("focus", {"C1"}), "");
    EXPECT_EQ(pins.grid.SelectedKeys(), (Keys{"B2", "A1"}));
    EXPECT_EQ(pins.grid.FocusedKey(), "C1");
    ASSERT_EQ(Act("select", {"B2,A1"}), "");  // no change: no notification
    EXPECT_EQ(selectionChanges, 1);
    // Focus changed three times: to B2, to C1, and back to B2 on the repeated select, which moved
    // the focus but left the selection as it was.
    EXPECT_EQ(focusChanges, 3);

    snapshot = pins.grid.Snapshot();
    EXPECT_EQ(*snapshot.Find("focused"), platform::Value("B2"));
    ASSERT_EQ(snapshot.Find("selected")->AsArray().size(), 2u);

    // "all" selects exactly the rows shown, in shown order.
    ASSERT_EQ(Act("select", {"all"}), "");
    EXPECT_EQ(pins.grid.SelectedKeys(), pins.ShownKeys());
    ASSERT_EQ(Act("select", {"none"}), "");
    EXPECT_TRUE(pins.grid.SelectedKeys().empty());
    // focus takes one key, so a comma list is refused.
    EXPECT_EQ(Act("focus", {"A1,A2"}), "focus takes one row");
}

TEST_F(BandedGridTest, EditPostsTheTypedValueAndTellsTheOwner) {
    std::vector<std::string> edited;
    pins.grid.onEdited = [&](ui::RowId row, const ui::GridColumn& column) {
        edited.push_back(pins.grid.Key(row) + "/" + column.caption);
    };
    // Each edit parses the typed text for its column: the bank is stored as a whole number, and
    // the standard is accepted because it is in that column's pick list.
    ASSERT_EQ(Act("edit", {"C2", "Pin Group=7"}), "");
    ASSERT_EQ(Act("edit", {"C2", "IO Bank #=12"}), "");
    ASSERT_EQ(Act("edit", {"C2", "IO Standard=LVDS"}), "");
    ASSERT_EQ(Act("check", {"C2", "IO Pin", "on"}), "");
    // A check that leaves the value as it is does not call onEdited, so four edits are reported,
    // not five.
    ASSERT_EQ(Act("check", {"C2", "IO Pin", "on"}), "");  // already so: nothing happens
    const auto c2 = pins.Row("C2");
    EXPECT_EQ(pins.table.Text(c2, "PinGroup"), "7");
    EXPECT_EQ(std::get<std::int64_t>(pins.table.Get(c2, "Bank")), 12);
    EXPECT_EQ(pins.table.Text(c2, "Standard"), "LVDS");
    EXPECT_TRUE(pins.table.Bool(c2, "IOPin"));
    EXPECT_EQ(pins.grid.FocusedKey(), "C2");
    EXPECT_EQ(edited, (Keys{"C2/Pin Group", "C2/IO Bank #", "C2/IO Standard", "C2/IO Pin"}));
}

TEST_F(BandedGridTest, EditedRecordIsFilteredAgain) {
    pins.table.SetFilter(
        [](const ui::MemTable& t, ui::RecordId id) { return t.Bool(id, "IOPin"); });
    // Unchecking IO Pin on A1 makes the filter drop it at once.
    ASSERT_EQ(Act("check", {"A1", "IO Pin", "off"}), "");
    EXPECT_EQ(pins.ShownKeys(), (Keys{"A2", "B2", "C1"}));
}

// One refused action; PrintTo shows only the case name, so failures are reported by that name.
struct Refusal {
    std::string name;
    std::string verb;
    std::vector<std::string> args;
    std::string reason;
    friend void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }
};

class GridRefusals : public BandedGridTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(GridRefusals, RefusesWithItsReasonAndChangesNothing) {
    // The owner forbids editing bank 0 rows, as the forms do for rows that are not IO pins.
    pins.grid.onEditing = [&](ui::RowId row, const ui::GridColumn&) {
        return pins.table.Text(row, "Bank") != "0";
    };
    pins.grid.Column("ColStandard").visible = false;
    // Only the HiddenColumn case hides IO Standard; a hidden column is refused with the same text
    // as a misspelt one.
    pins.grid.Column("ColStandard").visible = GetParam().name != "HiddenColumn";
    pins.grid.Column("ColDesignator").editable = false;
    const platform::Value before = pins.grid.Snapshot();
    const auto& c = GetParam();
    EXPECT_EQ(pins.grid.Act(ActionOn("PinGrid", c.verb, c.args)), c.reason);
    // A refusal must leave the snapshot exactly as it was.
    EXPECT_EQ(pins.grid.Snapshot(), before);
}

// TooLong shows the Pin Group limit of 5 characters; NotANumber shows that the bank column takes
// only a whole number; UnknownVerb shows that a verb the grid does not handle is refused with its
// name.
INSTANTIATE_TEST_SUITE_P(
    Actions, GridRefusals,
    ::testing::Values(
        Refusal{"NoSuchRow", "edit", {"12", "Pin Group=3"}, "no such row 12 in PinGrid"},
        Refusal{
            "NoSuchColumn", "edit", {"A1", "Pin Gruop=3"}, "no such column 'Pin Gruop' in PinGrid"},
        Refusal{"HiddenColumn",
                "edit",
                {"A1", "IO Standard=LVDS"},
                "no such column 'IO Standard' in PinGrid"},
        Refusal{
            "NoEquals", "edit", {"A1", "Pin Group"}, "edit needs COLUMN=VALUE, not 'Pin Group'"},
        Refusal{"ReadOnlyColumn",
                "edit",
                {"A1", "Designator=X"},
                "cell is not editable (row A1, column Designator)"},
        Refusal{"OwnerForbids",
                "edit",
                {"C2", "Pin Group=3"},
                "cell is not editable (row C2, column Pin Group)"},
        Refusal{"TooLong",
                "edit",
                {"A1", "Pin Group=123456"},
                "value too long (6 characters, at most 5)"},
        Refusal{"NotANumber", "edit", {"A1", "IO Bank #=1x"}, "'1x' is not a whole number"},
        Refusal{"NotInPickList",
                "edit",
                {"A1", "IO Standard=SSTL"},
                "'SSTL' is not in the pick list of column IO Standard"},
        Refusal{"TypedIntoCheckColumn",
                "edit",
                {"A1", "IO Pin=True"},
                "column IO Pin is a check-box column"},
        Refusal{"CheckOnTextColumn",
                "check",
                {"A1", "Pin Group", "on"},
                "column Pin Group has no check boxes"},
        Refusal{"CheckWithoutOnOff",
                "check",
                {"A1", "IO Pin", "yes"},
                "check needs a key, a column and on or off"},
        Refusal{"CheckForbidden",
                "check",
                {"C2", "IO Pin", "on"},
                "cell is not editable (row C2, column IO Pin)"},
        Refusal{"UnknownVerb", "combo", {"x"}, "no such action 'combo' on PinGrid"}),
    ByPrinted());

TEST_F(BandedGridTest, DisabledOrHiddenGridRefusesEveryAction) {
    pins.grid.SetEnabled(false);
    EXPECT_EQ(Act("select", {"A1"}), "PinGrid is disabled");
    pins.grid.SetVisible(false);
    // With the grid both disabled and hidden, the hidden state is the one reported.
    EXPECT_EQ(Act("select", {"A1"}), "PinGrid is not visible");
    // Neither refused select left anything selected.
    EXPECT_TRUE(pins.grid.SelectedKeys().empty());
}

TEST_F(BandedGridTest, CustomDrawColoursBlanksAndGreysCellsInTheSnapshot) {
    constexpr std::uint32_t ButtonShadow = 0xA0A0A0;
    pins.grid.SetColour(0xF0F0F0);
    // The hook sees each cell of each row; here non-IO rows get a blanked, shadow-coloured Pin
    // Group cell and a disabled IO Pin cell.
    pins.grid.onCustomDrawCell = [&](ui::CellDraw& draw) {
        if (draw.column.name == "ColGroup" && !pins.table.Bool(draw.row, "IOPin")) {
            draw.colour = ButtonShadow;
            draw.blank = true;
        }
        if (draw.column.name == "ColIO" && !pins.table.Bool(draw.row, "IOPin"))
            draw.disabled = true;
    };
    snapshot = pins.grid.Snapshot();
    EXPECT_EQ(*snapshot.Find("colour"), platform::Value(0xF0F0F0));
    const auto& columns = snapshot.Find("columns")->AsArray();
    EXPECT_EQ(*columns[0].Find("colour"), platform::Value(static_cast<std::int64_t>(LightGrey)));
    EXPECT_EQ(columns[2].Find("colour"), nullptr);
    EXPECT_EQ(*columns[2].Find("align"), platform::Value("right"));
    EXPECT_EQ(*columns[5].Find("check"), platform::Value(true));

    const auto& rows = snapshot.Find("rows")->AsArray();
    // With no sort, rows follow table order, so A1 is row 0 and B1 row 2.
    const auto& a1 = rows[0];  // an IO pin: drawn as the columns say
    EXPECT_EQ(*a1.Find("cells")->Find("Pin Group"), platform::Value("1"));
    EXPECT_EQ(*a1.Find("cells")->Find("IO Pin"), platform::Value(true));
    // Rows report colours and disabled cells only where the hook set them; A1 is an IO pin and
    // gets neither.
    EXPECT_EQ(a1.Find("colours"), nullptr);
    // B1 is not an IO pin, so both branches of the hook apply to it.
    const auto& b1 = rows[2];
    EXPECT_EQ(*b1.Find("key"), platform::Value("B1"));
    EXPECT_EQ(*b1.Find("cells")->Find("Pin Group"), platform::Value(""));
    EXPECT_EQ(*b1.Find("cells")->Find("IO Pin"), platform::Value(false));
    platform::Value colours;
    colours["Pin Group"] = static_cast<std::int64_t>(ButtonShadow);
    EXPECT_EQ(*b1.Find("colours"), colours);
    platform::Value disabled;
    disabled.Push("IO Pin");
    EXPECT_EQ(*b1.Find("disabled"), disabled);
}

TEST_F(BandedGridTest, ColumnsOfHiddenBandsAreLeftOut) {
    // Hiding band 2 drops all its columns, and hiding Pin Name drops one more; each remaining
    // column reports its band caption.
    pins.grid.Band(2).visible = false;
    pins.grid.Column("ColName").visible = false;
    snapshot = pins.grid.Snapshot();
    std::vector<std::string> captions;
    for (const auto& column : snapshot.Find("columns")->AsArray())
        captions.push_back(column.Find("caption")->AsText() + "/" + column.Find("band")->AsText());
    EXPECT_EQ(captions, (Keys{"Designator/Pin Status", "Pin Group/Swap Data"}));
    const auto& cells = snapshot.Find("rows")->AsArray()[0].Find("cells")->AsObject();
    // Row cells hold only the shown columns.
    EXPECT_EQ(cells.size(), 2u);
}

TEST_F(BandedGridTest, IncrementalSearchFindsTheFirstShownRowByTheFocusedColumn) {
    // Bank ascending puts banks 0 and 1 first, and none of their names begins with CL, so the
    // first match is A1 in bank 2.
    pins.grid.SetSortOrder({{"ColBank", false}});
    pins.grid.SetFocusedColumn("ColName");
    // Matching ignores case, and the row found becomes focused and the only one selected.
    EXPECT_TRUE(pins.grid.IncrementalSearch("CL"));
    EXPECT_EQ(pins.grid.FocusedKey(), "A1");  // bank 2 rows in table order: A1 before C1
    EXPECT_EQ(pins.grid.SelectedKeys(), Keys{"A1"});
    // With names descending, clk1 (C1) comes before CLK0 (A1), so "clk" now finds C1.
    pins.grid.SetSortOrder({{"ColName", true}});
    EXPECT_TRUE(pins.grid.IncrementalSearch("clk"));
    EXPECT_EQ(pins.grid.FocusedKey(), "C1");
    // A failed search leaves the focus where it was.
    EXPECT_FALSE(pins.grid.IncrementalSearch("X"));
    EXPECT_EQ(pins.grid.FocusedKey(), "C1");
}

TEST_F(BandedGridTest, DoubleClickSelectsFocusesAndTellsTheOwner) {
    std::string clicked;
    // A double click makes the row the only selection and tells the owner its row; an unknown key
    // is refused.
    pins.grid.onDoubleClick = [&](ui::RowId row) { clicked = pins.grid.Key(row); };
    ASSERT_EQ(Act("dblclick", {"C1"}), "");
    EXPECT_EQ(clicked, "C1");
    EXPECT_EQ(pins.grid.SelectedKeys(), Keys{"C1"});
    EXPECT_EQ(Act("dblclick", {"Z9"}), "no such row Z9 in PinGrid");
}

TEST_F(BandedGridTest, RowsAreNamedByTheOwnersKeyFunction) {
    // Rows are then named only by the key function, so "pin-A2" is accepted and the plain
    // designator is refused.
    pins.grid.SetKeyFunction(
        [&](ui::RecordId id) { return "pin-" + pins.table.Text(id, "Designator"); });
    ASSERT_EQ(Act("select", {"pin-A2"}), "");
    EXPECT_EQ(pins.grid.SelectedKeys(), Keys{"pin-A2"});
    EXPECT_EQ(Act("select", {"A2"}), "no such row A2 in PinGrid");
}

TEST_F(BandedGridTest, DeletedRecordsLeaveTheSelection) {
    ASSERT_EQ(Act("select", {"A1,A2"}), "");
    // A1 was focused as the first selected key; deleting it as the current record drops it from
    // the selection and clears the focus.
    pins.table.SetCurrent(pins.Row("A1"));
    pins.table.Delete();
    EXPECT_EQ(pins.grid.SelectedKeys(), Keys{"A2"});
    EXPECT_EQ(pins.grid.FocusedKey(), std::nullopt);
}

}  // namespace
}  // namespace tessaro::test
