// The all-components dialog: its controls, loading, the grid's rows and how its cells are drawn.
#include "plugin/config/forms/Form_ConfigurePinSwap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/Platform.h"
#include "plugin/config/Rt_SchematicPinAndPartSwap.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Common.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/ComponentSwapData.h"

namespace tessaro {

namespace {

constexpr const char* FormCaption = "Configure Swapping Information In Components";

// Column names (what saved layouts use) and captions (what the person names).
constexpr const char* ColDesignator = "Grid_MainDesignator";
constexpr const char* ColComment = "Grid_MainComment";
constexpr const char* ColFootprint = "Grid_MainFootprint";
constexpr const char* ColLibraryReference = "Grid_MainLibraryReference";
constexpr const char* ColPins = "Grid_MainPins";
constexpr const char* ColParts = "Grid_MainParts";
constexpr const char* ColPinSwapData = "Grid_MainPinSwapData";
constexpr const char* ColPartSwapData = "Grid_MainPartSwapData";
constexpr const char* ColPinSwap = "Grid_MainPinSwap";
constexpr const char* ColPartSwap = "Grid_MainPartSwap";

// Images of the host's shared image list that mark a swap-information state.
constexpr int IconChanged = 102;  // changed, and there was information before
constexpr int IconAdded = 99;     // new information where there was none
constexpr int IconRemoved = 98;   // all information removed

// Formats the count as "(entries/pins)", so 3 entries on an 8-pin component give "(3/8)". Two ints
// of any value and the three punctuation characters fit the 32-byte buffer.
std::string CountText(int entries, int pins) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d/%d)", entries, pins);
    return text;
}

// "(%d/%d)" while there is information, "Removed" when all that was there is gone.
std::string StatusText(bool has, bool had, int entries, int pins) {
    // With no information the cell reads "Removed" only if there was information when loaded, so
    // has=false and had=true give "Removed", and has=false and had=false leave the cell empty.
    if (has) return CountText(entries, pins);
    return had ? "Removed" : "";
}

// Present and modified gives IconChanged when there was information before, otherwise IconAdded.
// Absent but present before gives IconRemoved. Present and unmodified, or never present, gives -1,
// which the draw handler receives as its icon.
int StatusIcon(bool has, bool modified, bool had) {
    if (has && modified) return had ? IconChanged : IconAdded;
    if (!has && had) return IconRemoved;
    return -1;
}

}  // namespace

// Controls are built before the menu because BuildMenu attaches the popup to grid_, which
// BuildControls creates. The data set is held by reference, so it must outlive the form.
TConfigureAllPinSwap::TConfigureAllPinSwap(TSwapDataSet& dataSet)
    : ui::Form("TConfigureAllPinSwap", FormCaption), dataSet_(dataSet) {
    BuildControls();
    BuildMenu();
}

void TConfigureAllPinSwap::BuildControls() {
    grid_ = &Add<ui::TreeList>("Grid_Main");
    // The window's system colour is the base for the grid and for the shaded column colours
    // derived from it.
    const std::uint32_t window = platform::SystemColour(platform::SystemColourId::Window);
    grid_->SetColour(window);
    const int info = grid_->AddBand("Component Information");
    const int schematic = grid_->AddBand("Configure in Schematic");
    // Only a board has the switches.
    const int pcb = grid_->AddBand("Enable in PCB", dataSet_.BoardRef != nullptr);
    // Each channel is scaled, so a white window (0xFFFFFF) gives round(255 * 0.92) = 235 for the
    // information columns (0xEBEBEB) and round(255 * 0.97) = 247 for the part columns (0xF7F7F7).
    const std::uint32_t infoColour = ScaledColour(window, 0.92);
    const std::uint32_t partColour = ScaledColour(window, 0.97);
    // Builds a column with only these five fields set. Callers adjust alignment, check and editing
    // through the reference that AddColumn returns.
    auto column = [&](const char* name, const char* caption, int band, std::uint32_t colour,
                      int width) {
        ui::GridColumn c;
        c.name = name;
        c.caption = caption;
        c.band = band;
        c.colour = colour;
        c.width = width;
        return c;
    };
    grid_->AddColumn(column(ColDesignator, "Designator", info, infoColour, 80));
    grid_->AddColumn(column(ColComment, "Comment", info, infoColour, 100));
    grid_->AddColumn(column(ColFootprint, "Footprint", info, infoColour, 100));
    grid_->AddColumn(column(ColLibraryReference, "Library Reference", info, infoColour, 120));
    // AddColumn returns a reference to the column the grid stores, so setting alignment afterwards
    // changes the grid's own column.
    grid_->AddColumn(column(ColPins, "Pins", info, infoColour, 45)).alignment =
        ui::Alignment::Right;
    grid_->AddColumn(column(ColParts, "Parts", info, infoColour, 50)).alignment =
        ui::Alignment::Right;
    grid_->AddColumn(column(ColPinSwapData, "Pin Swap Data", schematic, window, 110));
    grid_->AddColumn(column(ColPartSwapData, "Part Swap Data", schematic, partColour, 110));
    // Both switch columns are editable check boxes in the PCB band. Whether a given cell may be
    // edited is decided per row by Grid_MainEditing.
    for (auto [name, caption, colour] : {std::tuple{ColPinSwap, "Pin Swap", window},
                                         std::tuple{ColPartSwap, "Part Swap", partColour}}) {
        ui::GridColumn& check = grid_->AddColumn(column(name, caption, pcb, colour, 75));
        check.check = true;
        check.editable = true;
        check.alignment = ui::Alignment::Center;
    }
    // The grid starts sorted on the Pin Swap Data column alone.
    grid_->SetSortOrder({{ColPinSwapData, false}});
    grid_->onCustomDrawCell = [this](ui::CellDraw& draw) { Grid_MainCustomDrawCell(draw); };
    grid_->onEditing = [this](ui::RowId row, const ui::GridColumn& c) {
        return Grid_MainEditing(row, c);
    };
    // The new check state goes into switches_ under the component rather than into the component
    // itself. A refill therefore keeps it, and Cancel leaves the component's enable flags
    // untouched. Any column other than ColPinSwap writes partSwap, which holds because
    // Grid_MainEditing allows editing only the two switch columns. Rows without a component are
    // ignored.
    grid_->onEdited = [this](ui::RowId row, const ui::GridColumn& c) {
        TSwapComponent* component = ComponentOf(row);
        if (component == nullptr) return;
        const bool on = grid_->Node(row).Value(c.name) == ui::CellValue{true};
        Switches& switches = switches_[component];
        (c.name == ColPinSwap ? switches.pinSwap : switches.partSwap) = on;
    };
    // Selection and focus both refresh the menu, because copying needs a focused row and pasting
    // needs a selection.
    grid_->onSelectionChanged = [this] { Grid_MainSelectionChanged(); };
    grid_->onFocusChanged = [this] { Grid_MainSelectionChanged(); };
    // Double-click edits the focused component; the clicked row argument is not used.
    grid_->onDoubleClick = [this](ui::RowId) { EditComponentSwapInfo(); };

    buttonConfigure_ = &Add<ui::Button>("Button_Configure", "Configure Component...");
    buttonConfigure_->onClick = [this] { EditComponentSwapInfo(); };
    swappableOnly_ =
        &Add<ui::CheckBox>("Check_SwappableOnly", "Only Show Components with Swap Information");
    swappableOnly_->onClick = [this] { Check_SwappableOnlyClick(); };
    buttonOK_ = &Add<ui::Button>("Button_OK", "OK");
    buttonOK_->SetDefault(true);
    // The button closes the dialog with "OK" unless Button_OKClick clears the modal result with
    // SetModalResult(""). Cancel works the same way.
    buttonOK_->SetModalResult("OK");
    buttonOK_->onClick = [this] { Button_OKClick(); };
    ui::Button& cancel = Add<ui::Button>("Button_Cancel", "Cancel");
    cancel.SetCancel(true);
    cancel.SetModalResult("Cancel");
    cancel.onClick = [this] { Button_CancelClick(); };
}

// Each item calls its handler through a member-function pointer. Only the items whose enabled
// state UpdateMenuStates changes are kept in fields; "-" adds a separator.
void TConfigureAllPinSwap::BuildMenu() {
    menu_ = &AddPopupMenu();
    grid_->SetContextMenu(menu_);
    auto item = [this](const char* caption, void (TConfigureAllPinSwap::*handler)()) {
        return &menu_->Add(caption, [this, handler](ui::MenuItem&) { (this->*handler)(); });
    };
    using T = TConfigureAllPinSwap;
    menuCopyPin_ = item("Copy Pin-Swap Information", &T::MenuItem_CopyPinSwapDataClick);
    menuCopyPart_ = item("Copy Part-Swap Information", &T::MenuItem_CopyPartSwapDataClick);
    menu_->Add("-");
    menuPastePin_ = item("Paste Pin-Swap Information", &T::MenuItem_PastePinSwapDataClick);
    menuPastePart_ = item("Paste Part-Swap Information", &T::MenuItem_PastePartSwapDataClick);
    menu_->Add("-");
    item("Enable Pin-Swapping for All Components", &T::MenuItem_EnableAll_PinSwapClick);
    item("Disable Pin-Swapping for All Components", &T::MenuItem_DisableAll_PinSwapClick);
    menu_->Add("-");
    item("Enable Part-Swapping for All Components", &T::MenuItem_EnableAll_PartSwapClick);
    item("Disable Part-Swapping for All Components", &T::MenuItem_DisableAll_PartSwapClick);
    menu_->Add("-");
    item("Enable Pin-Swapping for Selected Components", &T::MenuItem_EnableSelected_PinSwapClick);
    item("Disable Pin-Swapping for Selected Components", &T::MenuItem_DisableSelected_PinSwapClick);
    menu_->Add("-");
    item("Enable Part-Swapping for Selected Components", &T::MenuItem_EnableSelected_PartSwapClick);
    item("Disable Part-Swapping for Selected Components",
         &T::MenuItem_DisableSelected_PartSwapClick);
    menu_->Add("-");
    menuConfigure_ = item("Configure Component...", &T::EditComponentSwapInfo);
}

// The switches are seeded before FillGrid because FillRow reads them through SwitchesOf. Saved
// settings are restored onto the filled grid, and menu states are computed last, once selection
// and focus are final.
void TConfigureAllPinSwap::Load() {
    for (TSwapComponent* component : dataSet_.Components) {
        LoadComponentSwapData(*component);
        // Seeding from the component's current flags means ModifiedForCancel and ApplyChanges see
        // no difference until the person changes a switch.
        switches_[component] = {component->PinSwapEnabled, component->PartSwapEnabled};
    }
    FillGrid();
    FocusFirstRow();
    ReadSettings();
    UpdateMenuStates();
}

// A component missing from the map reports both switches off.
TConfigureAllPinSwap::Switches TConfigureAllPinSwap::SwitchesOf(
    const TSwapComponent* component) const {
    auto it = switches_.find(component);
    return it == switches_.end() ? Switches{} : it->second;
}

void TConfigureAllPinSwap::FillGrid() {
    // GridNode is reset for every component, so a component filtered out keeps a null node. Other
    // code relies on this to skip row updates and to limit the "all components" switch commands to
    // shown rows.
    grid_->Clear();
    const bool swappableOnly = swappableOnly_->Checked();
    for (TSwapComponent* component : dataSet_.Components) {
        component->GridNode = nullptr;
        // With the check box on, a component that has neither pin nor part information gets no
        // row.
        if (swappableOnly && !component->HasPinSwapData && !component->HasPartSwapData) continue;
        ui::TreeNode& node = grid_->AddNode(nullptr, component->Describe());
        node.data = component;
        FillRow(node, *component);
        component->GridNode = &node;
    }
}

void TConfigureAllPinSwap::FillRow(ui::TreeNode& node, const TSwapComponent& component) const {
    host::IComponent* sch = component.SchComponent;
    // Without a schematic component the counts are zero and the text columns stay empty.
    const int pins = sch ? sch->DM_PinCount() : 0;
    const int partCount = sch ? sch->DM_PartCount() : 0;
    node.SetValue(ColDesignator, component.Describe());
    node.SetValue(ColComment, sch ? N(sch->DM_Comment()) : std::string());
    node.SetValue(ColFootprint, sch ? N(sch->DM_Footprint()) : std::string());
    node.SetValue(ColLibraryReference, sch ? N(sch->DM_LibraryReference()) : std::string());
    node.SetValue(ColPins, static_cast<std::int64_t>(pins));
    // In library mode the cell shows only the part count, such as "4". Otherwise it shows the
    // sub-part count over the part count, so 2 and 4 give "2/4".
    node.SetValue(ColParts, dataSet_.LibraryMode
                                ? std::to_string(partCount)
                                : std::to_string(sch ? sch->DM_SubPartCount() : 0) + "/" +
                                      std::to_string(partCount));
    // Both status cells use the pin count as the denominator, so 3 pin-swap entries on an 8-pin
    // component read "(3/8)".
    node.SetValue(ColPinSwapData, StatusText(component.HasPinSwapData, component.HadPinSwapData,
                                             PinSwapCount(component.PinSwapData), pins));
    node.SetValue(ColPartSwapData, StatusText(component.HasPartSwapData, component.HadPartSwapData,
                                              PartSwapCount(component.PartSwapData), pins));
    // The switches come from the map rather than the component, so unapplied edits survive a
    // refill.
    const Switches switches = SwitchesOf(&component);
    node.SetValue(ColPinSwap, switches.pinSwap);
    node.SetValue(ColPartSwap, switches.partSwap);
}

// Walks the rows in display order and selects and focuses the first one that is neither a group
// nor hidden. With no such row it clears both, so UpdateMenuStates sees nothing selected.
void TConfigureAllPinSwap::FocusFirstRow() {
    // The focused row of a tree list is also its selected one.
    for (const ui::ShownRow& row : grid_->Rows()) {
        if (row.group || row.hidden) continue;
        grid_->SetSelection({row.id});
        grid_->SetFocusedRow(row.id);
        return;
    }
    grid_->SetSelection({});
    grid_->SetFocusedRow(std::nullopt);
}

// any_cast on a pointer yields null when the node's data holds no TSwapComponent*, so rows without
// a component give nullptr.
TSwapComponent* TConfigureAllPinSwap::ComponentOf(ui::RowId row) const {
    const ui::TreeNode& node = grid_->Node(row);
    const auto* component = std::any_cast<TSwapComponent*>(&node.data);
    return component ? *component : nullptr;
}

// Returns nullptr when no row has focus.
TSwapComponent* TConfigureAllPinSwap::FocusedComponent() const {
    std::optional<ui::RowId> row = grid_->FocusedRow();
    return row ? ComponentOf(*row) : nullptr;
}

// Switch cells are drawn blank where the matching information is missing, which are the same cells
// Grid_MainEditing refuses. The two status columns get their icon from StatusIcon. Other columns
// are left as drawn.
void TConfigureAllPinSwap::Grid_MainCustomDrawCell(ui::CellDraw& draw) const {
    const TSwapComponent* component = ComponentOf(draw.row);
    if (component == nullptr) return;
    const std::string& name = draw.column.name;
    if (name == ColPinSwap) {
        draw.blank = !component->HasPinSwapData;
    } else if (name == ColPartSwap) {
        draw.blank = !component->HasPartSwapData;
    } else if (name == ColPinSwapData) {
        draw.icon = StatusIcon(component->HasPinSwapData, component->PinSwapDataModified,
                               component->HadPinSwapData);
    } else if (name == ColPartSwapData) {
        draw.icon = StatusIcon(component->HasPartSwapData, component->PartSwapDataModified,
                               component->HadPartSwapData);
    }
}

// Only the two switch columns can be edited, and only on rows whose component has the matching
// information.
bool TConfigureAllPinSwap::Grid_MainEditing(ui::RowId row, const ui::GridColumn& column) const {
    const TSwapComponent* component = ComponentOf(row);
    if (component == nullptr) return false;
    if (column.name == ColPinSwap) return component->HasPinSwapData;
    if (column.name == ColPartSwap) return component->HasPartSwapData;
    return false;
}

// A refill drops the old rows, so the first row is focused again and the menu states are
// recomputed.
void TConfigureAllPinSwap::Check_SwappableOnlyClick() {
    FillGrid();
    FocusFirstRow();
    UpdateMenuStates();
}

void TConfigureAllPinSwap::Grid_MainSelectionChanged() {
    UpdateMenuStates();
}

}  // namespace tessaro
