// The pin page: the pin table and its grid, the port filter, editable rows, and the menu
// commands that put pins into pin swap groups.
#include <algorithm>

#include "plugin/config/forms/Form_ConfigurePinSwap_Common.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"
#include "plugin/config/forms/IoStandards.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Parameters.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

namespace {

// Texts the host fills (names, lists of nets and types) are held whole: a long list is the
// host's data, not a typing mistake to refuse.
constexpr int HostTextSize = 255;
constexpr int IdSize = 50;

ui::GridColumn Column(const std::string& caption, const std::string& field, int band,
                      std::uint32_t colour) {
    ui::GridColumn column;
    column.name = PinColumn(caption);
    column.caption = caption;
    column.field = field;
    column.band = band;
    column.colour = colour;
    return column;
}

}  // namespace

// Defines the pin table's fields, then builds the banded grid over that table. The field names set
// here must match the names used by FillPinTable, the filter, the drawing handlers and the menu
// commands.
void TConfigureComponentPinSwap::CreatePinPage(ui::Page& page) {
    ui::MemTable& t = pinTable_;
    // Fields added without a size take the table's default width. Fields that hold host text get
    // HostTextSize, and the three swap-id fields get IdSize.
    t.AddField("PinDesignatorField", ui::FieldType::Text);
    t.AddField("PinNameField", ui::FieldType::Text, HostTextSize);
    t.AddField("PinTypeField", ui::FieldType::Text, HostTextSize);
    t.AddField("PartIdField", ui::FieldType::Text);
    t.AddField("PinBankField", ui::FieldType::Text);
    for (const char* field : {"IOPinField", "VREFPinField", "CLKPinField", "ConfigPinField"})
        t.AddField(field, ui::FieldType::Boolean);
    t.AddField("PinIOStandardField", ui::FieldType::Text, 30);
    t.AddField("SlewRateField", ui::FieldType::Text);
    t.AddField("DriveStrengthField", ui::FieldType::Text);
    // These two Data fields hold the host pin objects themselves, as std::any. Later code, such as
    // AssignPinSwapGroupBy, can then ask the device pin for its kinds without looking the pin up
    // again.
    t.AddField("SchPinField", ui::FieldType::Data);
    t.AddField("DevicePinField", ui::FieldType::Data);
    t.AddField("PinNetNameField", ui::FieldType::Text, HostTextSize);
    t.AddField("PinBusField", ui::FieldType::Text, HostTextSize);
    t.AddField("SpecialPinField", ui::FieldType::Boolean);
    t.AddField("PinSwapIdField", ui::FieldType::Text, IdSize);
    t.AddField("PartSwapIdField", ui::FieldType::Text, IdSize);
    t.AddField("PartSequenceIdField", ui::FieldType::Text, IdSize);
    t.AddField("DiffPairName", ui::FieldType::Text, HostTextSize);
    // The filter runs for each record and reads the port filter combo at that moment. A change of
    // the combo only shows once the table is refiltered, as ComboFilterChange does.
    t.SetFilter([this](const ui::MemTable& table, ui::RecordId record) {
        return PinDataFilterRecord(table, record);
    });

    // pinGrid_ is set before the handlers below are installed, because every one of them
    // dereferences it.
    pinGrid_ = &Add<ui::BandedGrid>("PinGrid", pinTable_);
    ui::BandedGrid& grid = *pinGrid_;
    grid.PlaceOn(&page);
    // The designator is the row key. SelectedKeys and Key rely on it when the selection is handed
    // to and from the footprint preview.
    grid.SetKeyField("PinDesignatorField");
    const std::uint32_t window = platform::SystemColour(platform::SystemColourId::Window);
    // The FPGA band uses a colour that ScaledColour derives from the window colour with 0.92. The
    // editable Pin Group column keeps the plain window colour, so it stands apart.
    const std::uint32_t fpgaColour = ScaledColour(window, 0.92);
    grid.SetColour(window);
    grid.AddBand("Pin Status");
    grid.AddBand("Swap Data");
    grid.AddBand("FPGA Attributes");
    // The status columns show pin facts only and are shaded light grey.
    for (auto [caption, field] : {std::pair{"Designator", "PinDesignatorField"},
                                  {"Pin Name", "PinNameField"},
                                  {"Net", "PinNetNameField"},
                                  {"Bus", "PinBusField"},
                                  {"Type", "PinTypeField"},
                                  {"Part No.", "PartIdField"}})
        grid.AddColumn(Column(caption, field, StatusBand, LightGrey));
    // Pin Group is the only column marked editable. onEditing still refuses it on rows where
    // PinRowEditable is false.
    ui::GridColumn group = Column("Pin Group", "PinSwapIdField", SwapBand, window);
    group.editable = true;
    group.alignment = ui::Alignment::Right;
    grid.AddColumn(group);
    ui::GridColumn bank = Column("IO Bank #", "PinBankField", FpgaBand, fpgaColour);
    bank.alignment = ui::Alignment::Right;
    grid.AddColumn(bank);
    ui::GridColumn standard = Column("IO Standard", "PinIOStandardField", FpgaBand, fpgaColour);
    // The pick list offers each IO standard in its long form. AssignPinSwapGroupBy turns a value
    // from this column back into the short form before using it as a group id.
    for (const IoStandardName& name : IoStandardNames()) standard.pickList.push_back(name.longForm);
    grid.AddColumn(standard);
    grid.AddColumn(Column("Slew Rate", "SlewRateField", FpgaBand, fpgaColour));
    grid.AddColumn(Column("Drive Strength", "DriveStrengthField", FpgaBand, fpgaColour));
    for (auto [caption, field] : {std::pair{"IO Pin", "IOPinField"},
                                  {"VREF Pin", "VREFPinField"},
                                  {"CLK Pin", "CLKPinField"},
                                  {"Config Pin", "ConfigPinField"},
                                  {"Special Pin", "SpecialPinField"}}) {
        ui::GridColumn check = Column(caption, field, FpgaBand, fpgaColour);
        // check makes the grid show these Boolean fields as check boxes.
        check.check = true;
        grid.AddColumn(check);
    }
    // The sort column is named by its PinColumn form, the same name Column() gave it.
    grid.SetSortOrder({{PinColumn("IO Bank #"), true}});

    // Cell drawing blanks the group cell on rows that cannot be edited.
    grid.onCustomDrawCell = [this](ui::CellDraw& draw) { PinGridCustomDrawCell(*pinGrid_, draw); };
    // The grid asks ExpandNodes whether a cell may be edited.
    grid.onEditing = [this](ui::RowId row, const ui::GridColumn& column) {
        return ExpandNodes(*pinGrid_, row, column);
    };
    // Whenever grouping changes, every group is expanded, so no pin rows stay hidden in collapsed
    // groups.
    grid.onGroupingChanged = [this] { PinGridReloadGroupList(*pinGrid_); };
    grid.onSelectionChanged = [this] { PinGridSelectionChanged(); };
    // The menu is rebuilt each time it opens, so its list of group ids follows the rows visible at
    // that moment.
    ui::PopupMenu& menu = AddPopupMenu();
    menu.onPopup = [this](ui::PopupMenu& opened) { MainPopupMenuPopup(opened); };
    grid.SetContextMenu(&menu);
}

// Rebuilds the table from pins_, with one record per schematic pin. Each record joins the FPGA
// device pin, the net info and the saved pin-swap id found for that designator.
void TConfigureComponentPinSwap::FillPinTable() {
    pinTable_.Clear();
    TParameterList pinSwap;
    // The saved ids are parameters in PinSwapData, each stored under PinSwapPrefix followed by the
    // pin's designator.
    pinSwap.ParseParameters(component_.PinSwapData);
    for (host::ISch_Pin* pin : pins_) {
        const std::string designator = N(pin->Designator());
        pinTable_.Append();
        // device is null when the FPGA data has no pin of this designator. The bank is then empty,
        // the four kind flags are false and no diff pair name is set.
        host::IDevicePin* device = fpga_.DevicePinOf(designator);
        pinTable_.Set("PinBankField", device ? N(device->Bank()) : std::string());
        pinTable_.Set("IOPinField", device && device->IsKind(host::ePinIO));
        pinTable_.Set("CLKPinField", device && device->IsKind(host::ePinClock));
        pinTable_.Set("VREFPinField", device && device->IsKind(host::ePinVRef));
        pinTable_.Set("ConfigPinField", device && device->IsKind(host::ePinConfig));
        // The diff pair name is only set when the first diff text is non-empty. It is built from
        // texts 0, 1 and 2, so "A", "B" and "C" give "A:B-C".
        if (device && !N(device->DiffText(0)).empty())
            pinTable_.Set("DiffPairName", N(device->DiffText(0)) + ":" + N(device->DiffText(1)) +
                                              "-" + N(device->DiffText(2)));
        pinTable_.Set("DevicePinField", std::any(device));
        pinTable_.Set("SchPinField", std::any(pin));
        pinTable_.Set("PinDesignatorField", designator);
        pinTable_.Set("PinNameField", N(pin->Name()));
        const PinInfo& info = InfoOf(designator);
        pinTable_.Set("PinNetNameField", info.net);
        pinTable_.Set("PinBusField", info.bus);
        pinTable_.Set("PinTypeField", info.type);
        pinTable_.Set("PartIdField", std::to_string(pin->OwnerPartId()));
        std::string id;
        // A pin with no saved parameter keeps an empty group id. A saved id is trimmed before it
        // is stored.
        if (pinSwap.GetParameterValue(PinSwapPrefix + designator, id))
            pinTable_.Set("PinSwapIdField", Trimmed(id));
        const PinConstraints constraints = fpga_.ConstraintsOf(designator);
        pinTable_.Set("PinIOStandardField", constraints.ioStandard);
        pinTable_.Set("SlewRateField", constraints.slewRate);
        pinTable_.Set("DriveStrengthField", constraints.driveStrength);
        // Post commits the record opened by Append above. Each pass of the loop needs that Append
        // before its Set calls.
        pinTable_.Post();
    }
    // Refiltering applies the port filter to the new records. Reloading the group list then
    // expands all groups over them.
    pinTable_.Refilter();
    PinGridReloadGroupList(*pinGrid_);
}

// ---- Filter, editing and drawing ----------------------------------------------------------------

bool TConfigureComponentPinSwap::PinPassesPortFilter(const std::string& designator) const {
    // Without a port filter combo every pin passes, the same as pfAllPins.
    const int filter = portFilter_ ? portFilter_->ItemIndex() : pfAllPins;
    // Only the two IO filters remove pins; any other index keeps every pin.
    if (filter != pfIoPinsOnly && filter != pfAssignedIoPinsOnly) return true;
    host::IDevicePin* device = fpga_.DevicePinOf(designator);
    if (!device || !device->IsKind(host::ePinIO)) return false;
    if (filter == pfIoPinsOnly) return true;
    // Assigned: one compiled pin on a net with members. The compiled pins of this host carry
    // no "GENERATED_NET_NAME" parameter, so no net counts as generated.
    const PinInfo& info = InfoOf(designator);
    // Exactly one compiled pin is required, so a designator with zero or several compiled pins
    // fails. For example, a pin whose net has three members passes, while one whose net has no
    // members fails.
    if (info.pins.size() != 1) return false;
    host::INet* net = info.pins.front()->DM_FlattenedNet();
    return net && net->DM_MemberCount(host::eAllMembers) > 0;
}

bool TConfigureComponentPinSwap::PinDataFilterRecord(const ui::MemTable& table,
                                                     ui::RecordId record) const {
    // Records are filtered by designator alone, so records that share a designator pass or fail
    // together.
    return PinPassesPortFilter(table.Text(record, "PinDesignatorField"));
}

void TConfigureComponentPinSwap::ComboFilterChange() {
    // The pin table and the pair table are refiltered together on any filter combo change.
    pinTable_.Refilter();
    pairTable_.Refilter();
}

bool TConfigureComponentPinSwap::PinRowEditable(ui::RecordId record) const {
    // On a non-FPGA component every row is editable. On an FPGA only IO pins are, so the group ids
    // of non-IO pins cannot be changed here.
    return !IsFpga() || pinTable_.Bool(record, "IOPinField");
}

bool TConfigureComponentPinSwap::ExpandNodes(const ui::BandedGrid& grid, ui::RowId row,
                                             const ui::GridColumn& column) const {
    // In the pin grid only the group cell of an editable row may be edited. In any other grid only
    // its PairSwapIDField column may be edited.
    if (&grid == pinGrid_) return column.field == "PinSwapIdField" && PinRowEditable(row);
    return column.field == "PairSwapIDField";
}

void TConfigureComponentPinSwap::PinGridCustomDrawCell(const ui::BandedGrid& grid,
                                                       ui::CellDraw& draw) const {
    // Only the group cell of the pin grid on an FPGA is custom drawn; every other cell keeps the
    // default drawing.
    if (!IsFpga() || &grid != pinGrid_ || draw.column.field != "PinSwapIdField") return;
    if (PinRowEditable(draw.row)) return;
    // A non-editable row shows its group cell blank in the button shadow colour, which matches
    // ExpandNodes refusing to edit it.
    draw.blank = true;
    draw.colour = platform::SystemColour(platform::SystemColourId::ButtonShadow);
}

void TConfigureComponentPinSwap::PinGridReloadGroupList(ui::BandedGrid& grid) {
    grid.ExpandAll();
}

void TConfigureComponentPinSwap::PinGridSelectionChanged() {
    // The selection is handed to the preview when the timer fires, not on each change.
    StartSelectionTimer();
}

// ---- The context menu ---------------------------------------------------------------------------

std::vector<std::string> TConfigureComponentPinSwap::ListedPinSwapIds() const {
    // Ids are taken only from visible records, so an id held only by pins hidden by the port
    // filter is not offered. DistinctIds removes repeats.
    std::vector<std::string> ids;
    for (ui::RecordId record : pinTable_.VisibleRecords())
        ids.push_back(pinTable_.Text(record, "PinSwapIdField"));
    return DistinctIds(ids);
}

void TConfigureComponentPinSwap::MainPopupMenuPopup(ui::PopupMenu& menu) {
    // Cleared first, because onPopup runs every time the menu opens.
    menu.Clear();
    AddShowHideColumns(menu, *pinGrid_,
                       [this](const std::string& name) { ToggleColumn(*pinGrid_, name); });
    // Each listed id becomes a menu item that writes that id to the selected rows.
    AddGroupItems(menu.Add("Add To Pin-Swap Group"), ListedPinSwapIds(),
                  [this](const std::string& id) { AddToPinSwapGroup(id); });
    ui::MenuItem& assign = menu.Add("Assign Pin-Swap Groups By");
    // The empty name selects the pin-properties rule, which derives the id from the device pin's
    // kind.
    assign.Add("&Pin Properties", [this](ui::MenuItem&) { AssignPinSwapGroupBy(""); });
    // One item is made per column of the swap band. The column name is copied into the click
    // handler, so the handler keeps it after this popup handler returns.
    AddColumnItems(assign, *pinGrid_, SwapBand,
                   [this](ui::MenuItem& item, const ui::GridColumn& column) {
                       const std::string name = column.name;
                       item.onClick = [this, name](ui::MenuItem&) { AssignPinSwapGroupBy(name); };
                   });
    // Removing a pin from its group writes an empty id.
    menu.Add("Remove From Pin-Swap Group", [this](ui::MenuItem&) { RemoveFromPinSwapGroup(); });
}

void TConfigureComponentPinSwap::ToggleColumn(ui::BandedView& view, const std::string& column) {
    ui::GridColumn& shown = view.Column(column);
    shown.visible = !shown.visible;
}

// ---- Writing ids --------------------------------------------------------------------------------

void TConfigureComponentPinSwap::WritePinSwapIds(
    const std::vector<std::pair<ui::RecordId, std::string>>& ids) {
    // An empty list leaves the table and its current record untouched.
    if (ids.empty()) return;
    // The loop moves the cursor to each record it writes, so the current record is remembered
    // first. It is restored afterwards only if the table still contains it.
    const std::optional<ui::RecordId> current =
        pinTable_.Empty() ? std::nullopt : std::optional(pinTable_.Current());
    for (const auto& [record, id] : ids) {
        // Rows that are not editable are skipped, so on an FPGA a command over a mixed selection
        // changes only the IO pins.
        if (!PinRowEditable(record)) continue;
        pinTable_.SetCurrent(record);
        pinTable_.Edit();
        pinTable_.Set("PinSwapIdField", id);
        pinTable_.Post();
    }
    if (current && pinTable_.Contains(*current)) pinTable_.SetCurrent(*current);
}

void TConfigureComponentPinSwap::AddToPinSwapGroup(const std::string& id) {
    std::vector<std::pair<ui::RecordId, std::string>> ids;
    // Every selected row gets the same id, and an empty id clears its group.
    for (ui::RowId row : pinGrid_->SelectedRows()) ids.emplace_back(row, id);
    WritePinSwapIds(ids);
}

void TConfigureComponentPinSwap::RemoveFromPinSwapGroup() {
    AddToPinSwapGroup("");
}

void TConfigureComponentPinSwap::AssignPinSwapGroupBy(const std::string& columnName) {
    // An empty name, or a name that FindColumn does not find, gives no column. The id then falls
    // back to the pin-properties rule.
    const ui::GridColumn* column = columnName.empty() ? nullptr : pinGrid_->FindColumn(columnName);
    std::vector<std::pair<ui::RecordId, std::string>> ids;
    for (ui::RowId row : pinGrid_->SelectedRows()) {
        std::string value;
        if (column) {
            // The column's text becomes the group id, so pins with equal values in that column end
            // up in one group.
            value = pinTable_.Text(row, column->field);
            if (column->field == "PinIOStandardField") value = IoStandardShortForm(value);
        } else if (auto* device = pinTable_.Data<host::IDevicePin*>(row, "DevicePinField")) {
            // Clock, VREF and config are checked before plain IO, so a pin that is both clock and
            // IO gets IO_CLK. A device pin of none of these kinds gets an empty id, which clears
            // its group.
            if (device->IsKind(host::ePinClock))
                value = "IO_CLK";
            else if (device->IsKind(host::ePinVRef))
                value = "IO_VREF";
            else if (device->IsKind(host::ePinConfig))
                value = "IO_CONFIG";
            else if (device->IsKind(host::ePinIO))
                value = "IO";
        } else {
            // A row without a device pin takes the short form of its IO standard text as its id.
            value = IoStandardShortForm(pinTable_.Text(row, "PinIOStandardField"));
        }
        ids.emplace_back(row, value);
    }
    WritePinSwapIds(ids);
}

}  // namespace tessaro
