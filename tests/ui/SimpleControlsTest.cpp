// What code (rather than the person) does to the simple controls: which changes run their
// hooks, and how a combo keeps its choice while items go.
#include <gtest/gtest.h>

#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/PageControl.h"

namespace tessaro::test {
namespace {

// The combo follows its chosen item by identity, not by position.
TEST(ComboBoxByCode, RemovingItemsKeepsTheChosenItemChosen) {
    ui::ComboBox combo("Combo_Pairs");
    for (const char* item : {"Show All Pins", "Show Pairs From Directives", "Show Pairs From FPGA"})
        combo.AddItem(item);
    int changes = 0;
    combo.onChange = [&] { ++changes; };

    combo.SetItemIndex(2);
    // After item 0 is deleted, the FPGA item moves from index 2 to 1 and stays chosen.
    combo.DeleteItem(0);
    EXPECT_EQ(combo.Text(), "Show Pairs From FPGA");
    combo.DeleteItem(1);
    // Deleting index 1 removes the chosen item itself, so nothing is chosen.
    EXPECT_EQ(combo.ItemIndex(), -1) << "the chosen item went";
    EXPECT_EQ(combo.Text(), "");
    // Only one item is left, so index 5 is out of range and the choice stays at -1.
    combo.SetItemIndex(5);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(changes, 0) << "code choosing runs no change hook";

    // Choose returns an empty message on success; the second identical choice changes nothing and
    // so runs no hook.
    EXPECT_EQ(combo.Choose("Show Pairs From Directives"), "");
    EXPECT_EQ(combo.Choose("Show Pairs From Directives"), "");
    EXPECT_EQ(changes, 1) << "the person's choice runs it once, when it changes";
}

TEST(CheckBoxByCode, ASettingThatChangesTheBoxRunsItsClickHook) {
    ui::CheckBox box("Check_SwappableOnly", "Only Show Components with Swap Information");
    std::vector<bool> seen;
    box.onClick = [&] { seen.push_back(box.Checked()); };
    // The box starts unchecked, so setting false changes nothing and runs no hook.
    box.SetChecked(false);
    // Only the two settings that change the state run onClick, and the hook already sees the new
    // state.
    box.SetChecked(true);
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(PageControlByCode, ShowingAPageByIndexRunsNoChangeHook) {
    ui::PageControl pages("PageControl");
    // With no pages there is no active page.
    EXPECT_EQ(pages.ActivePage(), nullptr);
    pages.AddPage("Pin Swapping");
    ui::Page& pairs = pages.AddPage("Differential Pair Swapping");
    int changes = 0;
    pages.onChange = [&] { ++changes; };

    // The first page added becomes the shown page.
    EXPECT_EQ(pages.ActivePageIndex(), 0) << "the first page is shown";
    pages.SetActivePageIndex(1);
    EXPECT_TRUE(pairs.Shown());
    pages.SetActivePageIndex(7);
    EXPECT_EQ(pages.ActivePageIndex(), 1) << "no such page: unchanged";
    EXPECT_EQ(changes, 0);
    // ChoosePage finds a page by caption, returns an empty message on success and runs onChange
    // once.
    EXPECT_EQ(pages.ChoosePage("Pin Swapping"), "");
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace tessaro::test
