// The part page: the sub-parts with their part groups, and the pins of the selected sub-parts
// with their sequence numbers. The swap id records keep what the lists show across rebuilds.
#include <algorithm>

#include "plugin/config/forms/Form_ConfigurePinSwap_Common.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

namespace {

// Tree columns have no field: the nodes hold their values under the column's name, as built by
// ColumnName.
ui::GridColumn TreeColumn(const std::string& control, const std::string& caption, int band,
                          std::optional<std::uint32_t> colour, bool editable) {
    ui::GridColumn column;
    column.name = ColumnName(control, caption);
    column.caption = caption;
    column.band = band;
    column.colour = colour;
    column.editable = editable;
    return column;
}

}  // namespace

void TConfigureComponentPinSwap::CreatePartPage(ui::Page& page) {
    partList_ = &Add<ui::TreeList>("PartList");
    partList_->PlaceOn(&page);
    partList_->AddBand("Sub Part ");
    partList_->AddBand("Swap Data");
    // Bands are given by index here: 0 is the sub-part band, 1 the swap data band.
    partList_->AddColumn(TreeColumn("PartList", "Name", 0, LightGrey, false));
    partList_->AddColumn(TreeColumn("PartList", "Part Group", 1, std::nullopt, true));
    partList_->onSelectionChanged = [this] { PartTreeListSelectionChanged(); };
    ui::PopupMenu& partMenu = AddPopupMenu();
    partMenu.onPopup = [this](ui::PopupMenu& menu) { PartPopup(menu); };
    partList_->SetContextMenu(&partMenu);

    partPinList_ = &Add<ui::TreeList>("PartPinList");
    partPinList_->PlaceOn(&page);
    partPinList_->AddBand("Pin Status");
    partPinList_->AddBand("Swap Data");
    partPinList_->AddBand("FPGA Attributes");
    for (const char* caption : {"Designator", "Pin Name", "Net", "Bus", "Pin Type"})
        partPinList_->AddColumn(TreeColumn("PartPinList", caption, StatusBand, LightGrey, false));
    partPinList_->AddColumn(TreeColumn("PartPinList", "Sequence ID", SwapBand, std::nullopt, true));
    partPinList_->AddColumn(TreeColumn("PartPinList", "IO Bank", FpgaBand, std::nullopt, false));
    // The part-pin list is sorted by its Designator column.
    partPinList_->SetSortOrder({{ColumnName("PartPinList", "Designator"), false}});
    partPinList_->onSelectionChanged = [this] { PartPinTreeListSelectionChanged(); };
    ui::PopupMenu& pinMenu = AddPopupMenu();
    pinMenu.onPopup = [this](ui::PopupMenu& menu) { PartPinPopup(menu); };
    partPinList_->SetContextMenu(&pinMenu);
}

int TConfigureComponentPinSwap::PartCount() const {
    // The count is the larger of the host's sub-part count and the highest OwnerPartId. A pin on a
    // part beyond the host's count still gets a node; with neither, the count is 0.
    int count = component_.SchComponent ? component_.SchComponent->DM_SubPartCount() : 0;
    for (host::ISch_Pin* pin : pins_) count = std::max(count, pin->OwnerPartId());
    return count;
}

// Sub-parts are lettered after the designator, as the schematic shows them (U1A, U1B, ...).
std::string TConfigureComponentPinSwap::SubPartName(int part) const {
    const std::string designator =
        component_.SchComponent ? N(component_.SchComponent->DM_PhysicalDesignator()) : "";
    // Parts 1 to 26 get letters: part 2 of U1 is "U1B". Others get a number, so part 27 is "U1:27"
    // and part 0 is "U1:0".
    if (part >= 1 && part <= 26) return designator + static_cast<char>('A' + part - 1);
    return designator + ":" + std::to_string(part);
}

void TConfigureComponentPinSwap::FillPartPage() {
    partList_->Clear();
    std::vector<ui::RowId> all;
    for (int part = 1; part <= PartCount(); ++part) {
        // Each node is keyed by the part number, which it also stores as data.
        ui::TreeNode& node = partList_->AddNode(nullptr, std::to_string(part));
        node.data = part;
        node.SetValue(ColumnName("PartList", "Name"), SubPartName(part));
        // The part group shown is that of the first pin of the part with a non-empty part id.
        // Other pins of the part may hold different ids that the list does not show.
        for (host::ISch_Pin* pin : pins_) {
            if (pin->OwnerPartId() != part) continue;
            const TSwapID* id = swapIds_.Find(N(pin->Designator()));
            if (id && !id->PartSwapId.empty()) {
                node.SetValue(ColumnName("PartList", "Part Group"), id->PartSwapId);
                break;
            }
        }
        all.push_back(node.Id());
    }
    // syncing_ is set while the code itself selects every part. The part-pin list is then rebuilt
    // at once instead of through the timer.
    syncing_ = true;
    partList_->SetSelection(all);
    syncing_ = false;
    RebuildPartPinList();
}

void TConfigureComponentPinSwap::RebuildPartPinList() {
    // Sequence numbers typed into the list go into swapIds_ before Clear discards the nodes.
    CopySequenceIdsToRecords();
    partPinList_->Clear();
    for (ui::RowId row : partList_->SelectedRows()) {
        const int part = std::any_cast<int>(partList_->Node(row).data);
        for (host::ISch_Pin* pin : pins_) {
            if (pin->OwnerPartId() != part) continue;
            const std::string designator = N(pin->Designator());
            // A designator already listed, e.g. a pin shared by two selected parts, is shown only
            // once.
            if (partPinList_->FindNode(designator)) continue;
            // The node key is the designator, which CopySequenceIdsToRecords and
            // AddToPartPinSwapGroup use to find the record.
            ui::TreeNode& node = partPinList_->AddNode(nullptr, designator);
            node.data = pin;
            const PinInfo& info = InfoOf(designator);
            node.SetValue(ColumnName("PartPinList", "Designator"), designator);
            node.SetValue(ColumnName("PartPinList", "Pin Name"), N(pin->Name()));
            node.SetValue(ColumnName("PartPinList", "Pin Type"), info.type);
            node.SetValue(ColumnName("PartPinList", "Net"), info.net);
            node.SetValue(ColumnName("PartPinList", "Bus"), info.bus);
            if (const TSwapID* id = swapIds_.Find(designator))
                node.SetValue(ColumnName("PartPinList", "Sequence ID"), id->PartSequenceId);
        }
    }
}

void TConfigureComponentPinSwap::PartTreeListSelectionChanged() {
    // Disabling then enabling restarts the 10 ms wait, so the list is rebuilt only after the
    // selection stops changing.
    partPinTimer_->SetEnabled(false);
    partPinTimer_->SetEnabled(true);
    StartSelectionTimer();
}

void TConfigureComponentPinSwap::PartPinTreeListSelectionChanged() {
    StartSelectionTimer();
}

// ---- Copying shown values into the records ------------------------------------------------------

void TConfigureComponentPinSwap::CopyPartIdsToRecords() {
    // Every pin of a part gets the part's trimmed group. A pin on two parts keeps the group of the
    // part handled last.
    for (const auto& node : partList_->TopNodes()) {
        const int part = std::any_cast<int>(node->data);
        const std::string group = Trimmed(node->Text(ColumnName("PartList", "Part Group")));
        for (host::ISch_Pin* pin : pins_)
            if (pin->OwnerPartId() == part)
                if (TSwapID* id = swapIds_.Find(N(pin->Designator()))) id->PartSwapId = group;
    }
}

void TConfigureComponentPinSwap::CopySequenceIdsToRecords() {
    // Records are found by node key, that is by designator.
    for (const auto& node : partPinList_->TopNodes())
        if (TSwapID* id = swapIds_.Find(node->Key()))
            id->PartSequenceId = Trimmed(node->Text(ColumnName("PartPinList", "Sequence ID")));
}

// ---- Menus --------------------------------------------------------------------------------------

void TConfigureComponentPinSwap::PartPopup(ui::PopupMenu& menu) {
    // Groups typed into the list are copied first so that the menu offers them.
    CopyPartIdsToRecords();
    menu.Clear();
    std::vector<std::string> ids;
    for (int i = 0; i < swapIds_.Count(); ++i) ids.push_back(swapIds_.At(i).Id.PartSwapId);
    AddGroupItems(menu.Add("Add To Part-Swap Group"), DistinctIds(ids),
                  [this](const std::string& id) { AddToPartSwapGroup(id); });
    menu.Add("Remove From Part-Swap Group", [this](ui::MenuItem&) { RemoveFromPartSwapGroup(); });
}

void TConfigureComponentPinSwap::PartPinPopup(ui::PopupMenu& menu) {
    CopySequenceIdsToRecords();
    menu.Clear();
    AddShowHideColumns(menu, *partPinList_,
                       [this](const std::string& name) { ToggleColumn(*partPinList_, name); });
    std::vector<std::string> ids;
    for (int i = 0; i < swapIds_.Count(); ++i) ids.push_back(swapIds_.At(i).Id.PartSequenceId);
    AddGroupItems(menu.Add("Assign Part Sequence Number"), DistinctIds(ids),
                  [this](const std::string& id) { AddToPartPinSwapGroup(id); });
    menu.Add("Remove Part Sequence Number",
             [this](ui::MenuItem&) { RemoveFromPartSequenceGroup(); });
}

void TConfigureComponentPinSwap::AddToPartSwapGroup(const std::string& id) {
    // The node and the swap id records are updated together, so no copy step is needed afterwards.
    for (ui::RowId row : partList_->SelectedRows()) {
        ui::TreeNode& node = partList_->Node(row);
        node.SetValue(ColumnName("PartList", "Part Group"), id);
        const int part = std::any_cast<int>(node.data);
        for (host::ISch_Pin* pin : pins_)
            if (pin->OwnerPartId() == part)
                if (TSwapID* record = swapIds_.Find(N(pin->Designator()))) record->PartSwapId = id;
    }
}

void TConfigureComponentPinSwap::RemoveFromPartSwapGroup() {
    // Removing sets an empty group, which StoreTexts leaves out of the part text.
    AddToPartSwapGroup("");
}

void TConfigureComponentPinSwap::AddToPartPinSwapGroup(const std::string& id) {
    for (ui::RowId row : partPinList_->SelectedRows()) {
        ui::TreeNode& node = partPinList_->Node(row);
        node.SetValue(ColumnName("PartPinList", "Sequence ID"), id);
        // The sequence number goes into the pin's record at once, together with the node.
        if (TSwapID* record = swapIds_.Find(node.Key())) record->PartSequenceId = id;
    }
}

void TConfigureComponentPinSwap::RemoveFromPartSequenceGroup() {
    // An empty sequence number is dropped from the part text by StoreTexts.
    AddToPartPinSwapGroup("");
}

}  // namespace tessaro
