// Saved grid layouts in the stand-in host's option store, through the plug-in's adapter.
#include <gtest/gtest.h>

#include "plugin/frame/base/OptionStoreLayout.h"
#include "support/SmallPinGrid.h"
#include "support/StandInHost.h"
#include "ui/GridLayout.h"

namespace tessaro::test {
namespace {

const std::vector<SmallPin> Pins = {
    {"A1", "CLK0", "1", 2, true}, {"A2", "D0", "2", 1, true}, {"B1", "VCC", "", 2, false}};

// Members are initialised in declaration order, so the host must come first, then its option
// store, then the adapter that refers to that store.
class OptionStoreLayoutTest : public ::testing::Test {
  protected:
    StandInHost host{"design-small.json"};
    host::IOptionStore& options = *host.App().Client()->GetOptionStore();
    TOptionStoreLayout store{options};
};

// The restored grid starts from the same pins but with no layout of its own, so each match below
// can only come from what was saved in the store.
TEST_F(OptionStoreLayoutTest, AGridLayoutRoundTripsThroughTheHostsStore) {
    SmallPinGrid saved(Pins), restored(Pins);
    saved.grid.SetSortOrder({{"ColBank", true}});
    saved.grid.SetGrouping({"ColIO"});
    saved.grid.ExpandAll();
    saved.grid.SetFocusedRow(saved.Row("A2"));
    ui::SaveGridLayout(saved.grid, store, "Tessaro", "Configure Swap For Non-FPGA");

    // The raw store is read directly, without the adapter, to show that the two name parts are
    // joined by a backslash into one section and that the focus is saved as the row's key.
    EXPECT_EQ(options.ReadString(u"Tessaro\\Configure Swap For Non-FPGA", u"FocusedNode", u""),
              u"A2");
    ui::RestoreGridLayout(restored.grid, store, "Tessaro", "Configure Swap For Non-FPGA", "SFTG");
    EXPECT_EQ(restored.grid.SortOrder(), saved.grid.SortOrder());
    EXPECT_EQ(restored.grid.Grouping(), saved.grid.Grouping());
    EXPECT_EQ(restored.grid.ExpandedNodes(), saved.grid.ExpandedNodes());
    EXPECT_EQ(restored.grid.FocusedKey(), "A2");
    EXPECT_EQ(restored.ShownKeys(), saved.ShownKeys());
}

// Read returns an optional, so an absent key (nullopt) can be told apart from one written as an
// empty text.
TEST_F(OptionStoreLayoutTest, TellsAMissingKeyFromAnEmptyOne) {
    EXPECT_EQ(store.Read("Tessaro", "FormOptions", "FocusedNode"), std::nullopt);
    store.Write("Tessaro", "FormOptions", "FocusedNode", "");
    EXPECT_EQ(store.Read("Tessaro", "FormOptions", "FocusedNode"), "");
    store.Write("Tessaro", "FormOptions", "FocusedNode", "?");
    EXPECT_EQ(store.Read("Tessaro", "FormOptions", "FocusedNode"), "?");
    // Sections are kept apart.
    EXPECT_EQ(store.Read("Tessaro", "Other", "FocusedNode"), std::nullopt);
}

}  // namespace
}  // namespace tessaro::test
