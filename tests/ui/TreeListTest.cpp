// The banded tree list: levels, sorting among siblings, collapsing, check columns and
// selection in the order the person chose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SmallPinGrid.h"
#include "ui/TreeList.h"

namespace tessaro::test {
namespace {

using Keys = std::vector<std::string>;

// Two bands: Name sits under the part band, and the editable PartGroup and check column PinSwap
// sit under the swap band.
class TreeListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const int part = tree.AddBand("Sub Part ");
        const int swap = tree.AddBand("Swap Data");
        ui::GridColumn name;
        name.name = "Name";
        name.caption = "Name";
        name.band = part;
        tree.AddColumn(name);
        ui::GridColumn group;
        group.name = "PartGroup";
        group.caption = "Part Group";
        group.band = swap;
        group.editable = true;
        tree.AddColumn(group);
        ui::GridColumn pinSwap;
        pinSwap.name = "PinSwap";
        pinSwap.caption = "Pin Swap";
        pinSwap.band = swap;
        pinSwap.editable = true;
        pinSwap.check = true;
        tree.AddColumn(pinSwap);
        // Roots are added with keys 2, 1, 3 in that order and Names U1B, U1A, U1C ('A' + n - 1);
        // each gets children n-9 and n-8 named "9" and "8".
        for (int n : {2, 1, 3}) {
            ui::TreeNode& part = tree.AddNode(nullptr, std::to_string(n));
            part.SetValue("Name", "U1" + std::string(1, char('A' + n - 1)));
            part.data = n;
            for (const char* pin : {"9", "8"}) {
                ui::TreeNode& child = tree.AddNode(&part, std::to_string(n) + "-" + pin);
                child.SetValue("Name", std::string(pin));
            }
        }
    }
    // Sends an action addressed to PartList through the tree; an empty result means it was carried
    // out, otherwise it is the refusal message.
    std::string Act(const std::string& verb, std::vector<std::string> args) {
        return tree.Act(ActionOn("PartList", verb, std::move(args)));
    }
    Keys ShownKeys() const {
        Keys keys;
        // Rows() also yields rows that are hidden under collapsed nodes; only the visible ones are
        // kept here.
        for (const ui::ShownRow& row : tree.Rows())
            if (!row.hidden) keys.push_back(tree.Key(row.id));
        return keys;
    }
    ui::TreeList tree{"PartList"};
};

TEST_F(TreeListTest, SortsSiblingsAndKeepsChildrenUnderTheirParents) {
    // Before sorting, rows follow insertion order, with children directly under their parent.
    EXPECT_EQ(ShownKeys(), (Keys{"2", "2-9", "2-8", "1", "1-9", "1-8", "3", "3-9", "3-8"}));
    ASSERT_EQ(Act("sort", {"Name", "asc"}), "");
    // Roots sort by Name (U1A, U1B, U1C gives 1, 2, 3) and children sort among themselves ("8"
    // before "9") without leaving their parent.
    EXPECT_EQ(ShownKeys(), (Keys{"1", "1-8", "1-9", "2", "2-8", "2-9", "3", "3-8", "3-9"}));
    const platform::Value snapshot = tree.Snapshot();
    EXPECT_EQ(*snapshot.Find("kind"), platform::Value("tree"));
    const auto& rows = snapshot.Find("rows")->AsArray();
    EXPECT_EQ(*rows[0].Find("level"), platform::Value(0));
    EXPECT_EQ(*rows[1].Find("level"), platform::Value(1));
    // Snapshot cells are keyed by caption ("Pin Swap", not PinSwap); a check cell that was never
    // set shows false.
    EXPECT_EQ(*rows[0].Find("cells")->Find("Name"), platform::Value("U1A"));
    EXPECT_EQ(*rows[0].Find("cells")->Find("Pin Swap"), platform::Value(false));
}

TEST_F(TreeListTest, CollapsedNodesHideTheirChildrenFromSightAndFromActions) {
    tree.FindNode("1")->SetExpanded(false);
    EXPECT_EQ(ShownKeys(), (Keys{"2", "2-9", "2-8", "1", "3", "3-9", "3-8"}));
    // Actions cannot reach a row hidden by a collapsed parent.
    EXPECT_EQ(Act("select", {"1-9"}), "row 1-9 in PartList is inside a collapsed node");
    // Expanded nodes are reported as key paths from the root, one path per node.
    EXPECT_EQ(tree.ExpandedNodes(), (std::vector<Keys>{{"2"}, {"3"}}));
    // Setting the expanded list replaces it: 1 opens while 2 and 3 close.
    tree.SetExpandedNodes({{"1"}});
    EXPECT_EQ(ShownKeys(), (Keys{"2", "1", "1-9", "1-8", "3"}));
    EXPECT_EQ(Act("group", {"Name"}), "PartList does not group rows");
}

TEST_F(TreeListTest, SelectionKeepsTheOrderChosenAndNodesCarryTheirData) {
    // A comma-separated key list selects several rows.
    ASSERT_EQ(Act("select", {"3,1"}), "");
    std::vector<int> parts;
    for (ui::RowId row : tree.SelectedRows())
        parts.push_back(std::any_cast<int>(tree.Node(row).data));
    // The selection keeps the order given (3 then 1), and each node returns the int stored in its
    // data.
    EXPECT_EQ(parts, (std::vector<int>{3, 1}));
    // Focus goes to the first key of the selection.
    EXPECT_EQ(tree.FocusedKey(), "3");
}

TEST_F(TreeListTest, EditsAndChecksReachTheNodes) {
    std::string blocked = "3";
    // The onEditing hook can veto edits row by row: here any edit on row 3 is refused.
    tree.onEditing = [&](ui::RowId row, const ui::GridColumn&) { return tree.Key(row) != blocked; };
    // Edit and check actions name columns by caption, while node values are read by column name.
    ASSERT_EQ(Act("edit", {"2", "Part Group=R"}), "");
    ASSERT_EQ(Act("check", {"2", "Pin Swap", "on"}), "");
    EXPECT_EQ(tree.FindNode("2")->Text("PartGroup"), "R");
    EXPECT_EQ(tree.FindNode("2")->Value("PinSwap"), ui::CellValue(true));
    EXPECT_EQ(Act("edit", {"3", "Part Group=R"}),
              "cell is not editable (row 3, column Part Group)");
    // Name is refused because the column itself is not editable, whatever the hook says.
    EXPECT_EQ(Act("edit", {"2", "Name=X"}), "cell is not editable (row 2, column Name)");
    // A refused edit leaves the cell untouched.
    EXPECT_EQ(tree.FindNode("3")->Text("PartGroup"), "");
}

TEST_F(TreeListTest, ClearingForgetsNodesSelectionAndFocus) {
    ASSERT_EQ(Act("select", {"2"}), "");
    // Clear removes the nodes and also forgets the selection and focus.
    tree.Clear();
    EXPECT_TRUE(tree.Rows().empty());
    EXPECT_TRUE(tree.SelectedKeys().empty());
    EXPECT_EQ(tree.FocusedKey(), std::nullopt);
    // After clearing, the old keys no longer name any row.
    EXPECT_EQ(Act("select", {"2"}), "no such row 2 in PartList");
}

}  // namespace
}  // namespace tessaro::test
