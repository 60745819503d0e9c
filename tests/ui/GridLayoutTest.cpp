// The grid-layout helper: what it writes into a section of a layout store, and what the
// option letters bring back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/SmallPinGrid.h"
#include "ui/GridLayout.h"
#include "ui/TreeList.h"

namespace tessaro::test {
namespace {

using Keys = std::vector<std::string>;

class MemoryStore : public ui::LayoutStore {
  public:
    std::optional<std::string> Read(const std::string& group, const std::string& section,
                                    const std::string& key) override {
        auto it = values.find({group, section, key});
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    void Write(const std::string& group, const std::string& section, const std::string& key,
               const std::string& value) override {
        values[{group, section, key}] = value;
    }
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
};

const std::vector<SmallPin> Pins = {
    {"A1", "CLK0", "1", 2, true}, {"A2", "D0", "2", 1, true},   {"B1", "VCC", "", 2, false},
    {"B2", "D1", "1", 1, true},   {"C1", "clk1", "2", 2, true}, {"C2", "GND", "", 0, false},
};

const std::string Group = "Tessaro";
const std::string Section = "Configure Swap For FPGA";

class GridLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved.grid.SetSortOrder({{"ColBank", true}, {"ColName", false}});
        saved.grid.SetColumnOrder({"ColGroup", "ColDesignator"});
        saved.grid.SetGrouping({"ColGroup"});
        saved.grid.SetExpanded({"1"}, true);
        saved.grid.SetFocusedRow(saved.Row("B2"));
        saved.grid.SetTopRow(2);
        saved.grid.SetAutoWidth(true);
        ui::SaveGridLayout(saved.grid, store, Group, Section);
    }
    std::string Stored(const std::string& key) { return store.values.at({Group, Section, key}); }

    SmallPinGrid saved{Pins};
    SmallPinGrid restored{Pins};
    MemoryStore store;
};

TEST_F(GridLayoutTest, WritesEveryKeyIntoTheSection) {
    EXPECT_EQ(Stored("SortOrderNew"), "ColBank:desc,ColName:asc");
    EXPECT_EQ(Stored("ColumnOrderNew"), "ColGroup,ColDesignator,ColName,ColBank,ColStandard,ColIO");
    EXPECT_EQ(Stored("GroupOrderNew"), "ColGroup");
    EXPECT_EQ(Stored("FocusedNode"), "B2");
    EXPECT_EQ(Stored("TopVisible"), "2");
    EXPECT_EQ(Stored("AutoWidth"), "True");
    EXPECT_EQ(Stored("ExpandedNode0"), "1");
    EXPECT_EQ(Stored("ExpandedNode1"), "");
}

TEST_F(GridLayoutTest, RestoresSortFocusTopRowAndGrouping) {
    ui::RestoreGridLayout(restored.grid, store, Group, Section, "SFTG");
    EXPECT_EQ(restored.grid.SortOrder(), saved.grid.SortOrder());
    EXPECT_EQ(restored.grid.Grouping(), Keys{"ColGroup"});
    EXPECT_EQ(restored.grid.ExpandedNodes(), saved.grid.ExpandedNodes());
    EXPECT_EQ(restored.grid.FocusedKey(), "B2");
    EXPECT_EQ(restored.grid.TopRow(), 2);
    EXPECT_EQ(restored.ShownKeys(), saved.ShownKeys());
    // No letter asks for these.
    EXPECT_EQ(restored.grid.ColumnOrder().front(), "ColDesignator");
    EXPECT_FALSE(restored.grid.AutoWidth());
}

TEST_F(GridLayoutTest, RestoresOnlyWhatTheLettersAskFor) {
    ui::RestoreGridLayout(restored.grid, store, Group, Section, "F");
    EXPECT_TRUE(restored.grid.SortOrder().empty());
    EXPECT_TRUE(restored.grid.Grouping().empty());
    EXPECT_EQ(restored.grid.FocusedKey(), "B2");
    EXPECT_EQ(restored.grid.TopRow(), 0);
    EXPECT_THROW(ui::RestoreGridLayout(restored.grid, store, Group, Section, "SX"),
                 std::invalid_argument);
}

TEST_F(GridLayoutTest, ALaterShorterSaveDoesNotBringBackOldExpandedNodes) {
    saved.grid.SetExpanded({"2"}, true);
    ui::SaveGridLayout(saved.grid, store, Group, Section);
    saved.grid.SetExpandedNodes({});
    ui::SaveGridLayout(saved.grid, store, Group, Section);
    restored.grid.SetGrouping({"ColGroup"});
    restored.grid.ExpandAll();
    ui::RestoreGridLayout(restored.grid, store, Group, Section, "G");
    EXPECT_TRUE(restored.grid.ExpandedNodes().empty());
    EXPECT_EQ(Stored("ExpandedNode1"), "2");  // left from before, behind the end mark
}

TEST_F(GridLayoutTest, ValuesThatNoLongerFitLeaveTheControlAsItIs) {
    store.Write(Group, Section, "SortOrderNew",
                "Gone:desc,ColName:sideways,ColGroup:asc,ColGroup:desc");
    store.Write(Group, Section, "GroupOrderNew", "Gone");
    store.Write(Group, Section, "FocusedNode", "Z9");
    store.Write(Group, Section, "TopVisible", "-3");
    restored.grid.SetFocusedRow(restored.Row("A2"));
    restored.grid.SetTopRow(1);
    ui::RestoreGridLayout(restored.grid, store, Group, Section, "SFTG");
    EXPECT_EQ(restored.grid.SortOrder(), (std::vector<ui::SortKey>{{"ColGroup", false}}));
    EXPECT_TRUE(restored.grid.Grouping().empty());
    EXPECT_EQ(restored.grid.FocusedKey(), "A2");
    EXPECT_EQ(restored.grid.TopRow(), 1);
}

TEST_F(GridLayoutTest, NamesAndGroupTextsWithCommasAndBackslashesSurvive) {
    saved.Add({"D1", "X", "a,b\\c", 3, true});
    saved.grid.SetExpandedNodes({{"a,b\\c"}});
    ui::SaveGridLayout(saved.grid, store, Group, Section);
    restored.Add({"D1", "X", "a,b\\c", 3, true});
    restored.grid.SetGrouping({"ColGroup"});
    ui::RestoreGridLayout(restored.grid, store, Group, Section, "G");
    EXPECT_EQ(restored.grid.ExpandedNodes(), (std::vector<Keys>{{"a,b\\c"}}));
    EXPECT_EQ(restored.ShownKeys(), Keys{"D1"});
}

TEST_F(GridLayoutTest, WithoutASectionTheGridsOwnIsUsed) {
    ui::SaveGridLayout(saved.grid, store, Group, "");
    EXPECT_EQ(store.values.at({Group, "Grid_PinGrid", "FocusedNode"}), "B2");
    ui::RestoreGridLayout(restored.grid, store, Group, "", "F");
    EXPECT_EQ(restored.grid.FocusedKey(), "B2");
}

TEST(TreeListLayout, ExpandedNodesAndFocusRoundTrip) {
    auto build = [](ui::TreeList& tree) {
        ui::GridColumn name;
        name.name = "Name";
        name.caption = "Name";
        name.band = tree.AddBand("Sub Part ");
        tree.AddColumn(name);
        for (const char* part : {"1", "2"}) {
            ui::TreeNode& node = tree.AddNode(nullptr, part);
            tree.AddNode(&node, std::string(part) + "-1");
        }
    };
    ui::TreeList saved("PartList"), restored("PartList");
    build(saved);
    build(restored);
    saved.FindNode("1")->SetExpanded(false);
    saved.SetFocusedRow(saved.FindRow("2-1"));
    saved.SetSortOrder({{"Name", true}});
    MemoryStore store;
    ui::SaveGridLayout(saved, store, Group, Section);
    ui::RestoreGridLayout(restored, store, Group, Section, "SFTG");
    EXPECT_EQ(restored.ExpandedNodes(), (std::vector<Keys>{{"2"}}));
    EXPECT_EQ(restored.FocusedKey(), "2-1");
    EXPECT_EQ(restored.SortOrder(), saved.SortOrder());
}

}  // namespace
}  // namespace tessaro::test
