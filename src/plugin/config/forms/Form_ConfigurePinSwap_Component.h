// The dialog in which the user edits the swap information of one component: pin swap groups
// on the pin page, differential pair groups on the pair page, part groups and part sequence
// numbers on the part page, with the component's footprint beside them. It edits the
// component's three swap texts and touches no host document itself.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Pcb.h"
#include "host/Sch.h"
#include "host/Workspace.h"
#include "platform/Platform.h"
#include "plugin/config/Rt_SchematicPinAndPartSwap.h"
#include "plugin/config/forms/FootprintPreview.h"
#include "plugin/config/forms/FpgaDeviceData.h"
#include "ui/BandedGrid.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/MemTable.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/TreeList.h"

namespace ui {
class LayoutStore;
}

namespace tessaro {

class TSwapComponent;
class TModelEditorSelectionListener;

// Opens the dialog for the component, owned by `owner`, and lets the user work in it. On OK
// the edited texts replace the component's current texts (the caller recomputes the flags)
// and the settings are saved: true. Cancel or the close box change nothing: false.
bool ConfigureComponentPinSwap(platform::WindowHandle owner, TSwapComponent& component);

// Items of the port filter and the pair filter, by index.
enum TPortFilter : int { pfAllPins = 0, pfIoPinsOnly = 1, pfAssignedIoPinsOnly = 2 };
enum TPairFilter : int { pairAllPins = 0, pairFromDirectives = 1, pairFromFpga = 2 };

class TConfigureComponentPinSwap : public ui::Form {
  public:
    // `project` is the project of the data set that owns the component.
    TConfigureComponentPinSwap(TSwapComponent& component, host::IProject* project);
    ~TConfigureComponentPinSwap() override;

    void Load();
    // After OK: the three texts rebuilt from what the dialog shows, into the component.
    void StoreTexts();
    void SaveSettings();

    bool IsFpga() const { return fpga_.IsFpga(); }
    const TSwapIDList& SwapIds() const { return swapIds_; }

    // The footprint preview's listener tells the pads the user selected.
    void PadsSelected(const std::string& pads);

    // ---- Handlers of the pin page ----
    void ComboFilterChange();
    bool PinDataFilterRecord(const ui::MemTable& table, ui::RecordId record) const;
    void PinGridCustomDrawCell(const ui::BandedGrid& grid, ui::CellDraw& draw) const;
    bool ExpandNodes(const ui::BandedGrid& grid, ui::RowId row, const ui::GridColumn& column) const;
    void PinGridReloadGroupList(ui::BandedGrid& grid);
    void PinGridSelectionChanged();
    void MainPopupMenuPopup(ui::PopupMenu& menu);
    void AddToPinSwapGroup(const std::string& id);
    void RemoveFromPinSwapGroup();
    // column: a pin grid column's name; "" for "&Pin Properties".
    void AssignPinSwapGroupBy(const std::string& column);
    void ToggleColumn(ui::BandedView& view, const std::string& column);
    void PageControlChange();

    // ---- Handlers of the part and pair pages ----
    void PartTreeListSelectionChanged();
    void PartPinTreeListSelectionChanged();
    void PairGridSelectionChanged();
    void Combo_PairsChange();
    void AddToPartSwapGroup(const std::string& id);
    void RemoveFromPartSwapGroup();
    void AddToPartPinSwapGroup(const std::string& id);
    void RemoveFromPartSequenceGroup();
    void AddToPairSwapGroup(const std::string& id);
    void RemoveFromPairSwapGroup();
    void PreviewPanelClick();
    void FPGAHighlightComboBoxChange();

  private:
    // What the compiled project says of the pins of one designator.
    struct PinInfo {
        std::vector<host::INetItem*> pins;
        std::string net, bus, type;  // comma-separated, sorted, without duplicates
    };

    // Construction, by page.
    void CreatePinPage(ui::Page& page);
    void CreatePairPage(ui::Page& page);
    void CreatePartPage(ui::Page& page);
    void CreatePreview();
    void CreateBottomPanel();

    // Loading.
    void SetInitialVisibility();
    void BuildSwapIdList();
    void FillPinTable();
    void FillPartPage();
    void FillPairTable();
    void SetCaptionFromData();

    // The pins of the component and the compiled-project pins of a designator.
    const PinInfo& InfoOf(const std::string& designator) const;
    std::string LibraryOrProjectName() const;
    std::string SubPartName(int part) const;
    int PartCount() const;

    // Pin page.
    bool PinRowEditable(ui::RecordId record) const;
    bool PinPassesPortFilter(const std::string& designator) const;
    void WritePinSwapIds(const std::vector<std::pair<ui::RecordId, std::string>>& ids);
    std::vector<std::string> ListedPinSwapIds() const;

    // Part and pair pages.
    void RebuildPartPinList();
    void AddPairRow(host::ISch_Pin* first, host::ISch_Pin* second);
    void CopyPairIdsToRecords();
    void CopyPartIdsToRecords();
    void CopySequenceIdsToRecords();
    void SetPairColumns(bool pairs);
    void PairPopup(ui::PopupMenu& menu);
    void PartPopup(ui::PopupMenu& menu);
    void PartPinPopup(ui::PopupMenu& menu);

    // Selection hand-over and preview.
    void StartSelectionTimer();
    void HandSelectionToPreview();
    void ReselectInShownPage();
    void PreparePreview();
    void ShowPreview();
    void ApplyHighlight();

    // Settings.
    std::string SettingsSection() const;
    void ReadSettings();
    void SaveColumnVisibility(ui::LayoutStore& store, const ui::BandedView& view);
    void ReadColumnVisibility(ui::LayoutStore& store, ui::BandedView& view);

    TSwapComponent& component_;
    host::IProject* project_;
    TFpgaDeviceData fpga_;
    std::vector<host::ISch_Pin*> pins_;  // the component's pins, first of each designator
    TSwapIDList swapIds_;
    mutable std::map<std::string, PinInfo>
        pinInfo_;  // by upper-case designator, built on first use
    std::vector<std::string> selectedDesignators_;
    bool syncing_ = false;

    ui::MemTable pinTable_;
    ui::MemTable pairTable_;
    ui::PageControl* pages_ = nullptr;
    ui::BandedGrid* pinGrid_ = nullptr;
    ui::BandedGrid* pairGrid_ = nullptr;
    ui::TreeList* partList_ = nullptr;
    ui::TreeList* partPinList_ = nullptr;
    ui::ComboBox* portFilter_ = nullptr;
    ui::ComboBox* pairFilter_ = nullptr;
    ui::Panel* previewPanel_ = nullptr;
    ui::Label* fpgaInfoLabel_ = nullptr;
    ui::ComboBox* highlightCombo_ = nullptr;
    ui::Timer* selectionTimer_ = nullptr;
    ui::Timer* partPinTimer_ = nullptr;

    host::IDocument* boardDocument_ = nullptr;
    host::IPCB_Component* pcbComponent_ = nullptr;
    std::unique_ptr<FootprintPreview> preview_;
    host::Ref<TModelEditorSelectionListener> listener_;
};

}  // namespace tessaro
