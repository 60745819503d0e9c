// The pair page: pairs of pins (from the project's directives or the FPGA device) or every
// pin alone, with their pair groups.
#include <algorithm>
#include <map>

#include "platform/Platform.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Common.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

namespace {

// Width of the pair table's name, net and type text fields.
constexpr int HostTextSize = 255;

std::string PairColumn(const std::string& caption) {
    return ColumnName("PairGrid", caption);
}

// The first-pin columns and their captions without and with a second pin.
struct FirstPinCaption {
    const char* column;
    const char* alone;
    const char* paired;
};
// A column keeps its name under either caption. In all-pins mode a row has one pin, so the "0"
// suffix is dropped from the caption.
constexpr FirstPinCaption FirstPinCaptions[] = {{"Designator 0", "Designator", "Designator 0"},
                                                {"Pin Name 0", "Pin Name", "Pin Name 0"},
                                                {"Net 0", "Net", "Net 0"},
                                                {"Type 0", "Type", "Type 0"},
                                                {"IO Bank 0", "Bank", "Bank 0"}};
// These columns show the second pin and are hidden when rows hold single pins.
constexpr const char* SecondPinColumns[] = {"Designator 1", "Pin Name 1", "Net 1", "Type 1",
                                            "IO Bank 1"};

}  // namespace

void TConfigureComponentPinSwap::CreatePairPage(ui::Page& page) {
    ui::MemTable& t = pairTable_;
    // The two data fields hold the ISch_Pin pointers of the first and second pin; the P and N text
    // fields hold the same pins' shown values.
    t.AddField("PairSchPin0Field", ui::FieldType::Data);
    t.AddField("PairSchPin1Field", ui::FieldType::Data);
    for (const char* field :
         {"PairDesignatorPField", "PairDesignatorNField", "PairBankPField", "PairBankNField"})
        t.AddField(field, ui::FieldType::Text);
    for (const char* field : {"PairNamePField", "PairNameNField", "PairNetNamePField",
                              "PairNetNameNField", "PairTypePField", "PairTypeNField"})
        t.AddField(field, ui::FieldType::Text, HostTextSize);
    t.AddField("PairSwapIDField", ui::FieldType::Text, 50);
    // A pair passes the port filter when each of its pins passes it.
    t.SetFilter([this](const ui::MemTable& table, ui::RecordId record) {
        // A single-pin row has no second designator and is judged by its first pin alone.
        const std::string second = table.Text(record, "PairDesignatorNField");
        return PinPassesPortFilter(table.Text(record, "PairDesignatorPField")) &&
               (second.empty() || PinPassesPortFilter(second));
    });

    pairGrid_ = &Add<ui::BandedGrid>("PairGrid", pairTable_);
    ui::BandedGrid& grid = *pairGrid_;
    grid.PlaceOn(&page);
    grid.SetKeyField("PairDesignatorPField");
    grid.SetColour(platform::SystemColour(platform::SystemColourId::Window));
    grid.AddBand("Pin Status");
    grid.AddBand("Swap Data");
    grid.AddBand("FPGA Attributes");
    auto add = [&](const std::string& caption, const char* field, int band, bool grey) {
        ui::GridColumn column;
        column.name = PairColumn(caption);
        column.caption = caption;
        column.field = field;
        column.band = band;
        if (grey) column.colour = LightGrey;
        // Only the Swap Data band, which holds the pair group, is editable.
        column.editable = band == SwapBand;
        return &grid.AddColumn(column);
    };
    add("Designator 0", "PairDesignatorPField", StatusBand, true);
    add("Designator 1", "PairDesignatorNField", StatusBand, true);
    add("Pin Name 0", "PairNamePField", StatusBand, true);
    add("Pin Name 1", "PairNameNField", StatusBand, true);
    add("Net 0", "PairNetNamePField", StatusBand, true);
    add("Net 1", "PairNetNameNField", StatusBand, true);
    add("Type 0", "PairTypePField", StatusBand, true);
    add("Type 1", "PairTypeNField", StatusBand, true);
    add("Pair Group", "PairSwapIDField", SwapBand, false);
    add("IO Bank 0", "PairBankPField", FpgaBand, true);
    add("IO Bank 1", "PairBankNField", FpgaBand, true);

    // The pair grid reuses the pin grid's draw, edit and group-list handlers.
    grid.onCustomDrawCell = [this](ui::CellDraw& draw) { PinGridCustomDrawCell(*pairGrid_, draw); };
    grid.onEditing = [this](ui::RowId row, const ui::GridColumn& column) {
        return ExpandNodes(*pairGrid_, row, column);
    };
    grid.onGroupingChanged = [this] { PinGridReloadGroupList(*pairGrid_); };
    grid.onSelectionChanged = [this] { PairGridSelectionChanged(); };
    ui::PopupMenu& menu = AddPopupMenu();
    menu.onPopup = [this](ui::PopupMenu& opened) { PairPopup(opened); };
    grid.SetContextMenu(&menu);
}

void TConfigureComponentPinSwap::FillPairTable() {
    // Group ids typed into the current rows go into swapIds_ before Clear drops the rows, so
    // switching the pair filter keeps them.
    CopyPairIdsToRecords();
    pairTable_.Clear();
    const int mode = pairFilter_->ItemIndex();
    if (mode == pairFromDirectives) {
        // Only designators with exactly one compiled net item take part. When several pins share a
        // net, emplace keeps the first.
        std::map<std::string, host::ISch_Pin*> pinByNet;  // by upper-case net name
        for (host::ISch_Pin* pin : pins_) {
            const PinInfo& info = InfoOf(N(pin->Designator()));
            if (info.pins.size() != 1) continue;
            if (host::INet* net = info.pins.front()->DM_FlattenedNet())
                pinByNet.emplace(UpperKey(N(net->DM_NetName())), pin);
        }
        host::IComponent* component = component_.SchComponent;
        const int count = component ? component->DM_DifferentialPairCount() : 0;
        for (int i = 0; i < count; ++i) {
            host::IDifferentialPair* pair = component->DM_DifferentialPairs(i);
            if (!pair) continue;
            const auto positive = pinByNet.find(UpperKey(N(pair->DM_PositiveNetName())));
            const auto negative = pinByNet.find(UpperKey(N(pair->DM_NegativeNetName())));
            // A directive pair becomes a row only when both of its nets are found on pins of this
            // component; a pair with one net elsewhere is skipped.
            if (positive != pinByNet.end() && negative != pinByNet.end())
                AddPairRow(positive->second, negative->second);
        }
    } else if (mode == pairFromFpga) {
        // The vector keeps groups in the order first met and needs only a linear search.
        std::vector<std::pair<std::string, std::vector<host::ISch_Pin*>>> groups;  // as met
        for (host::ISch_Pin* pin : pins_) {
            host::IDevicePin* device = fpga_.DevicePinOf(N(pin->Designator()));
            // Pins with no device pin or an empty DiffText(0) are left out; the rest are grouped
            // by upper-case DiffText(2).
            if (!device || device->DiffText(0).empty()) continue;
            const std::string key = UpperKey(N(device->DiffText(2)));
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto& g) { return g.first == key; });
            if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
            group->second.push_back(pin);
        }
        for (const auto& [key, members] : groups)
            if (members.size() == 2) AddPairRow(members[0], members[1]);
    } else {
        // In all-pins mode each pin gets its own row with no second pin.
        for (host::ISch_Pin* pin : pins_) AddPairRow(pin, nullptr);
    }
    pairTable_.Refilter();
    // Captions and second-pin columns follow the mode: both directive and FPGA modes show pairs.
    SetPairColumns(mode == pairFromDirectives || mode == pairFromFpga);
    PinGridReloadGroupList(*pairGrid_);
}

void TConfigureComponentPinSwap::AddPairRow(host::ISch_Pin* first, host::ISch_Pin* second) {
    // A null first pin is replaced by the second; with both null no row is added.
    if (!first) std::swap(first, second);
    if (!first) return;
    // The pin whose name sorts later goes first: D_P before D_N.
    if (second && platform::CompareText(N(first->Name()), N(second->Name())) < 0)
        std::swap(first, second);
    pairTable_.Append();
    auto fill = [&](host::ISch_Pin* pin, const char* sch, const char* designator, const char* name,
                    const char* net, const char* type, const char* bank) {
        const std::string d = N(pin->Designator());
        const PinInfo& info = InfoOf(d);
        host::IDevicePin* device = fpga_.DevicePinOf(d);
        pairTable_.Set(sch, std::any(pin));
        pairTable_.Set(designator, d);
        pairTable_.Set(name, N(pin->Name()));
        pairTable_.Set(net, info.net);
        pairTable_.Set(type, info.type);
        pairTable_.Set(bank, device ? N(device->Bank()) : std::string());
    };
    fill(first, "PairSchPin0Field", "PairDesignatorPField", "PairNamePField", "PairNetNamePField",
         "PairTypePField", "PairBankPField");
    if (second)
        fill(second, "PairSchPin1Field", "PairDesignatorNField", "PairNameNField",
             "PairNetNameNField", "PairTypeNField", "PairBankNField");
    // The row's pair group comes from the first pin's record, else the second's; with neither the
    // field stays empty.
    const TSwapID* id = swapIds_.Find(N(first->Designator()));
    if (!id && second) id = swapIds_.Find(N(second->Designator()));
    if (id) pairTable_.Set("PairSwapIDField", id->PairSwapId);
    pairTable_.Post();
}

void TConfigureComponentPinSwap::SetPairColumns(bool pairs) {
    for (const FirstPinCaption& caption : FirstPinCaptions)
        pairGrid_->Column(PairColumn(caption.column)).caption =
            pairs ? caption.paired : caption.alone;
    for (const char* column : SecondPinColumns)
        pairGrid_->Column(PairColumn(column)).visible =
            pairs && (IsFpga() || std::string(column) != "IO Bank 1");
}

void TConfigureComponentPinSwap::CopyPairIdsToRecords() {
    // A row's trimmed group is written into the records of both its pins; designators with no
    // record are ignored.
    for (ui::RecordId record : pairTable_.VisibleRecords()) {
        const std::string id = Trimmed(pairTable_.Text(record, "PairSwapIDField"));
        for (const char* field : {"PairDesignatorPField", "PairDesignatorNField"}) {
            const std::string designator = pairTable_.Text(record, field);
            if (designator.empty()) continue;
            if (TSwapID* swapId = swapIds_.Find(designator)) swapId->PairSwapId = id;
        }
    }
}

void TConfigureComponentPinSwap::Combo_PairsChange() {
    FillPairTable();
}

void TConfigureComponentPinSwap::PairGridSelectionChanged() {
    StartSelectionTimer();
}

void TConfigureComponentPinSwap::PairPopup(ui::PopupMenu& menu) {
    // Ids are copied first so that a group typed into the grid already appears among the menu's
    // group items.
    CopyPairIdsToRecords();
    menu.Clear();
    AddShowHideColumns(menu, *pairGrid_,
                       [this](const std::string& name) { ToggleColumn(*pairGrid_, name); });
    std::vector<std::string> ids;
    for (int i = 0; i < swapIds_.Count(); ++i) ids.push_back(swapIds_.At(i).Id.PairSwapId);
    // DistinctIds gives the sorted non-empty ids. AddGroupItems puts "&New" with the next free
    // number before them.
    AddGroupItems(menu.Add("Add To Pair-Swap Group"), DistinctIds(ids),
                  [this](const std::string& id) { AddToPairSwapGroup(id); });
    menu.Add("Remove From Pair-Swap Group", [this](ui::MenuItem&) { RemoveFromPairSwapGroup(); });
}

void TConfigureComponentPinSwap::AddToPairSwapGroup(const std::string& id) {
    // With nothing selected, nothing changes.
    const std::vector<ui::RowId> rows = pairGrid_->SelectedRows();
    if (rows.empty()) return;
    const ui::RecordId current = pairTable_.Current();
    // Each selected row is made current, edited and posted in turn. The ids reach swapIds_ later
    // through CopyPairIdsToRecords.
    for (ui::RowId row : rows) {
        pairTable_.SetCurrent(row);
        pairTable_.Edit();
        pairTable_.Set("PairSwapIDField", id);
        pairTable_.Post();
    }
    // The record that was current before is restored if it still exists.
    if (pairTable_.Contains(current)) pairTable_.SetCurrent(current);
}

void TConfigureComponentPinSwap::RemoveFromPairSwapGroup() {
    // Removing means setting an empty group, which StoreTexts leaves out of the pair text.
    AddToPairSwapGroup("");
}

}  // namespace tessaro
