/*
 * Opens the component swap dialog, builds its controls, loads the component's swap texts into them
 * and writes the edited texts back. ConfigureComponentPinSwap builds the dialog, calls Load and
 * shows it modally; only on "OK" does it call StoreTexts and SaveSettings. Load reads the part and
 * pair texts into swapIds_, the one record per designator from which the pair and part pages fill
 * their rows. StoreTexts first copies what those pages show back into swapIds_, then rebuilds all
 * three texts. InfoOf caches net and type text per designator on its first call.
 */
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"

#include <algorithm>
#include <set>

#include "plugin/config/forms/Form_ConfigurePinSwap_Common.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Listener.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Parameters.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

bool ConfigureComponentPinSwap(platform::WindowHandle /*owner: the toolkit's forms are owned by
                                                        the application's owner window*/
                               ,
                               TSwapComponent& component) {
    // Without an owning data set the project is null; the dialog is still built and only the
    // project-dependent parts stay empty.
    host::IProject* project = component.Owner ? component.Owner->Project : nullptr;
    // The unique_ptr frees the dialog on every return path, whether or not the user pressed OK.
    auto dialog = std::make_unique<TConfigureComponentPinSwap>(component, project);
    dialog->Load();
    // Cancel or the close box give a result other than "OK", so the function returns before
    // StoreTexts and the component's texts stay untouched.
    if (dialog->ShowModal() != "OK") return false;
    // The texts are stored before the settings are saved; both happen only after OK.
    dialog->StoreTexts();
    dialog->SaveSettings();
    return true;
}

TConfigureComponentPinSwap::TConfigureComponentPinSwap(TSwapComponent& component,
                                                       host::IProject* project)
    : ui::Form("TConfigureComponentPinSwap", "Configure Net and Pin Swapping"),
      component_(component),
      project_(project) {
    // The device lookup decides the form's shape (bands, filters), so it comes first.
    fpga_.Load(component_.SchComponent, project_);
    // Without a schematic component pins_ stays empty, so the later fills add no pin, pair or
    // part-pin rows.
    if (component_.SchComponent) pins_ = ComponentPins(component_.SchComponent);

    pages_ = &Add<ui::PageControl>("PageControl");
    CreatePinPage(pages_->AddPage(PinPageCaption));
    CreatePairPage(pages_->AddPage(PairPageCaption));
    CreatePartPage(pages_->AddPage(PartPageCaption));
    pages_->onChange = [this] { PageControlChange(); };
    CreatePreview();
    CreateBottomPanel();

    // Each timer is one-shot: its handler disables it before working. A handler that restarts a
    // timer during a burst of selection changes therefore gets one hand-over about 10 ms after the
    // last change.
    selectionTimer_ = &AddTimer();
    selectionTimer_->SetEnabled(false);
    selectionTimer_->SetInterval(10);
    selectionTimer_->onTimer = [this] {
        selectionTimer_->SetEnabled(false);
        HandSelectionToPreview();
    };
    partPinTimer_ = &AddTimer();
    partPinTimer_->SetEnabled(false);
    partPinTimer_->SetInterval(10);
    // This timer rebuilds the part-pin list only once the part list's selection has settled (see
    // PartTreeListSelectionChanged).
    partPinTimer_->onTimer = [this] {
        partPinTimer_->SetEnabled(false);
        RebuildPartPinList();
    };
}

TConfigureComponentPinSwap::~TConfigureComponentPinSwap() {
    // The view may outlive the dialog in the host; it must stop telling a freed dialog.
    if (preview_) preview_->View()->SetSelectionListener(nullptr);
    if (listener_) listener_->Detach();
    if (previewPanel_) previewPanel_->Embed(nullptr);
}

void TConfigureComponentPinSwap::CreateBottomPanel() {
    portFilter_ = &Add<ui::ComboBox>("Combo_PortFilter");
    for (const char* item : {"Show All Pins", "Show I/O Pins Only", "Show Assigned I/O Pins Only"})
        portFilter_->AddItem(item);
    portFilter_->onChange = [this] { ComboFilterChange(); };
    pairFilter_ = &Add<ui::ComboBox>("Combo_Pairs");
    for (const char* item : {"Show All Pins", "Show Pairs From Directives", "Show Pairs From FPGA"})
        pairFilter_->AddItem(item);
    // The pair filter starts on all pins; the port filter's start index is set in
    // SetInitialVisibility because it depends on the device.
    pairFilter_->SetItemIndex(pairAllPins);
    pairFilter_->onChange = [this] { Combo_PairsChange(); };

    // The import button is created but kept hidden.
    auto& import = Add<ui::Button>("Button_Import", "Import Swap IDs From FPGA Project");
    import.SetVisible(false);
    auto& ok = Add<ui::Button>("Button_OK", "OK");
    // The modal result strings "OK" and "Cancel" are the ones ConfigureComponentPinSwap compares
    // against.
    ok.SetModalResult("OK");
    ok.SetDefault(true);
    auto& cancel = Add<ui::Button>("Button_Cancel", "Cancel");
    cancel.SetModalResult("Cancel");
    cancel.SetCancel(true);
}

void TConfigureComponentPinSwap::Load() {
    // Defaults are set before ReadSettings so that stored settings can replace them.
    SetInitialVisibility();
    ReadSettings();
    // The swap id list must exist before FillPartPage and FillPairTable, which read the part,
    // sequence and pair ids from it.
    BuildSwapIdList();
    // The device data was gathered at construction: the form's shape depends on it.
    FillPinTable();
    FillPartPage();
    FillPairTable();
    SetCaptionFromData();
    ReadSettings();
    PreparePreview();
    PageControlChange();
}

void TConfigureComponentPinSwap::SetInitialVisibility() {
    // In library mode the Bus and Net columns are hidden; the core columns are forced visible and
    // the FPGA-only columns hidden.
    const bool library = component_.Owner && component_.Owner->LibraryMode;
    pinGrid_->Column(PinColumn("Bus")).visible = !library;
    pinGrid_->Column(PinColumn("Net")).visible = !library;
    for (const char* caption : {"Pin Name", "Designator", "Type", "Part No.", "Pin Group"})
        pinGrid_->Column(PinColumn(caption)).visible = true;
    for (const char* caption :
         {"Slew Rate", "Drive Strength", "VREF Pin", "CLK Pin", "Config Pin", "Special Pin"})
        pinGrid_->Column(PinColumn(caption)).visible = false;
    for (const char* name : {"PairGridIOBank0", "PairGridIOBank1"})
        pairGrid_->Column(name).visible = IsFpga();
    if (IsFpga()) {
        portFilter_->SetItemIndex(pfIoPinsOnly);
    } else {
        // For a device that is not an FPGA, the last pair filter item ("Show Pairs From FPGA",
        // index 2) is removed. Indexes 0 and 1 keep their meaning.
        pairFilter_->DeleteItem(pairFromFpga);
        portFilter_->SetItemIndex(pfAllPins);
    }
    // The preview's FPGA label and highlight combo start disabled.
    fpgaInfoLabel_->SetEnabled(false);
    highlightCombo_->SetEnabled(false);
    pinGrid_->Band(FpgaBand).visible = IsFpga();
    pairGrid_->Band(FpgaBand).visible = IsFpga();
    partPinList_->Band(FpgaBand).visible = IsFpga();
}

// Builds one TSwapID per distinct designator from the component's part and pair texts. A later pin
// with the same designator gets added == false and is skipped, so the first pin's record stands.
// Each id is looked up as prefix plus designator: for "A1" the pair id is read from the entry
// PairSwapPrefix + "A1".
void TConfigureComponentPinSwap::BuildSwapIdList() {
    TParameterList part;
    TParameterList pair;
    part.ParseParameters(component_.PartSwapData);
    pair.ParseParameters(component_.PairSwapData);
    swapIds_.Clear();
    for (host::ISch_Pin* pin : pins_) {
        const std::string designator = N(pin->Designator());
        bool added = false;
        TSwapID& id = swapIds_.Add(designator, &added);
        if (!added) continue;
        pair.GetParameterValue(PairSwapPrefix + designator, id.PairSwapId);
        part.GetParameterValue(PartSwapPrefix + designator, id.PartSwapId);
        part.GetParameterValue(PartPinSwapPrefix + designator, id.PartSequenceId);
    }
}

void TConfigureComponentPinSwap::SetCaptionFromData() {
    // The stand-in host names a project component by its designator.
    const std::string name =
        component_.SchComponent ? N(component_.SchComponent->DM_PhysicalDesignator()) : "";
    host::IConfiguration* configuration = fpga_.Configuration();
    const std::string configurationName =
        configuration ? N(configuration->DM_Name()) : "(No Configuration)";
    SetCaption("Configure Pin Swapping For [" + name + " in " + LibraryOrProjectName() + " / " +
               configurationName + "]");
}

std::string TConfigureComponentPinSwap::LibraryOrProjectName() const {
    TSwapDataSet* set = component_.Owner;
    // A library-mode data set with a document names that document; otherwise the project file is
    // named, or nothing without a project.
    if (set && set->LibraryMode && set->Document) return N(set->Document->DM_FileName());
    return project_ ? N(project_->DM_ProjectFileName()) : "";
}

const TConfigureComponentPinSwap::PinInfo& TConfigureComponentPinSwap::InfoOf(
    const std::string& designator) const {
    // The cache is built once, on the first call of a const method, which is why pinInfo_ is
    // mutable. Pin numbers are grouped by UpperKey, so "a1" and "A1" share one entry.
    if (pinInfo_.empty() && component_.SchComponent) {
        std::map<std::string, std::vector<host::INetItem*>> byDesignator;
        host::IComponent* component = component_.SchComponent;
        const int count = component->DM_PinCount();
        for (int i = 0; i < count; ++i) {
            host::INetItem* pin = component->DM_Pins(i);
            if (pin) byDesignator[UpperKey(N(pin->DM_PinNumber()))].push_back(pin);
        }
        for (auto& [key, items] : byDesignator) {
            PinInfo info;
            std::set<std::string> nets, types;
            for (host::INetItem* item : items) {
                // A designator with several net items gets every distinct net in the sorted list,
                // e.g. items on GND and VSS give a net text that lists both.
                if (host::INet* net = item->DM_FlattenedNet()) nets.insert(N(net->DM_NetName()));
                types.insert(N(item->DM_ElectricalType()));
            }
            info.pins = items;
            info.net = JoinNames(nets);
            // The compiled pins carry no bus membership in this host: the list stays empty.
            info.type = JoinNames(types);
            pinInfo_.emplace(key, std::move(info));
        }
        // The empty-key entry makes the map non-empty even when the component has no pins, so the
        // cache is not rebuilt on every call.
        pinInfo_.emplace(std::string(), PinInfo{});  // built, even for a component without pins
    }
    // An unknown designator gets a reference to this static empty info. References into the map
    // stay valid because the map is not changed after it is built.
    static const PinInfo none;
    const auto found = pinInfo_.find(UpperKey(designator));
    return found == pinInfo_.end() ? none : found->second;
}

void TConfigureComponentPinSwap::StoreTexts() {
    // Every record, also those the port filter hides: a pin the user did not see keeps its id.
    std::string pinText;
    // Each pin record gives an entry PinSwapPrefix + designator with the trimmed id; AppendEntry
    // drops empty ids, so a cleared group leaves no entry.
    for (ui::RecordId record : pinTable_.Records()) {
        auto* pin = pinTable_.Data<host::ISch_Pin*>(record, "SchPinField");
        if (!pin) continue;
        AppendEntry(pinText, PinSwapPrefix + N(pin->Designator()),
                    Trimmed(pinTable_.Text(record, "PinSwapIdField")));
    }
    // Ids still held only in the pair grid and the two part lists are copied into swapIds_ first,
    // or the latest edits there would be lost.
    CopyPairIdsToRecords();
    CopyPartIdsToRecords();
    CopySequenceIdsToRecords();
    std::string pairText;
    std::string partText;
    for (int i = 0; i < swapIds_.Count(); ++i) {
        const TSwapIDList::Entry& entry = swapIds_.At(i);
        AppendEntry(pairText, PairSwapPrefix + entry.Designator, Trimmed(entry.Id.PairSwapId));
        AppendEntry(partText, PartSwapPrefix + entry.Designator, Trimmed(entry.Id.PartSwapId));
        AppendEntry(partText, PartPinSwapPrefix + entry.Designator,
                    Trimmed(entry.Id.PartSequenceId));
    }
    // The three texts are replaced whole: an id removed in the dialog disappears from the
    // component's text.
    component_.PinSwapData = pinText;
    component_.PartSwapData = partText;
    component_.PairSwapData = pairText;
}

}  // namespace tessaro
