// The all-components configuration dialog "Configure Swapping Information In Components" and
// the driver of the configure command that opens it (or the component dialog for one
// component).
//
// Where the dialog's parts live:
//   Form_ConfigurePinSwap.cpp           construction, loading, the grid's rows and drawing
//   Form_ConfigurePinSwap_Commands.cpp  menu and button states, enable/disable, copy and
//                                       paste, the OK and Cancel questions, applying, settings
//   ConfigureSwapInformation.cpp        the driver
#pragma once

#include <map>
#include <string>

#include "plugin/model/Optimizer_Data.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/TreeList.h"

namespace tessaro {

// Opens the configuration of one component (uniqueId) or of every component of the project or
// schematic library of the document. okCaption, when not empty, replaces the text of the
// all-components dialog's "OK" button. True when the person confirmed changes.
bool ConfigureSwapInformation(const std::string& documentPath, const std::string& okCaption,
                              const std::string& uniqueId);

// The option-store group of the plug-in's dialogs: the library's file name without folder and
// extension, as the component dialog names it too.
inline constexpr const char* OptionGroup = "Tessaro";

class TConfigureAllPinSwap : public ui::Form {
  public:
    // The data set (its components collected) is the driver's and outlives the dialog.
    explicit TConfigureAllPinSwap(TSwapDataSet& dataSet);

    // Reads every component's texts, fills the grid, reads the saved settings.
    void Load();
    void SetOKCaption(const std::string& caption) { buttonOK_->SetCaption(caption); }
    // After the dialog closed with OK: the enable switches to the board, the modified texts to
    // the schematic, the settings to the option store.
    void ApplyChanges();

    // The handlers the controls call.
    void EditComponentSwapInfo();
    void Grid_MainCustomDrawCell(ui::CellDraw& draw) const;
    void Grid_MainSelectionChanged();
    bool Grid_MainEditing(ui::RowId row, const ui::GridColumn& column) const;
    void Check_SwappableOnlyClick();
    void MenuItem_CopyPinSwapDataClick();
    void MenuItem_CopyPartSwapDataClick();
    void MenuItem_PastePinSwapDataClick();
    void MenuItem_PastePartSwapDataClick();
    void MenuItem_EnableAll_PinSwapClick() { SetSwitches(Switch::Pin, true, false); }
    void MenuItem_DisableAll_PinSwapClick() { SetSwitches(Switch::Pin, false, false); }
    void MenuItem_EnableAll_PartSwapClick() { SetSwitches(Switch::Part, true, false); }
    void MenuItem_DisableAll_PartSwapClick() { SetSwitches(Switch::Part, false, false); }
    void MenuItem_EnableSelected_PinSwapClick() { SetSwitches(Switch::Pin, true, true); }
    void MenuItem_DisableSelected_PinSwapClick() { SetSwitches(Switch::Pin, false, true); }
    void MenuItem_EnableSelected_PartSwapClick() { SetSwitches(Switch::Part, true, true); }
    void MenuItem_DisableSelected_PartSwapClick() { SetSwitches(Switch::Part, false, true); }
    void Button_OKClick();
    void Button_CancelClick();

    // The two "Enable in PCB" values of a component as the dialog holds them now.
    struct Switches {
        bool pinSwap = false;
        bool partSwap = false;
    };
    Switches SwitchesOf(const TSwapComponent* component) const;

  private:
    enum class Switch { Pin, Part };
    struct CopyBuffer {
        std::string text;
        bool filled = false;  // a copy in this dialog filled it (an empty text included)
    };

    void BuildControls();
    void BuildMenu();
    void FillGrid();
    void FillRow(ui::TreeNode& node, const TSwapComponent& component) const;
    void FocusFirstRow();
    void UpdateMenuStates();
    void SetSwitches(Switch which, bool on, bool selectedOnly);
    void Copy(CopyBuffer& buffer, bool pinSwap);
    void Paste(const CopyBuffer& buffer, bool pinSwap);
    TSwapComponent* ComponentOf(ui::RowId row) const;
    TSwapComponent* FocusedComponent() const;
    int ModifiedForCancel() const;
    void ReadSettings();
    void SaveSettings() const;

    TSwapDataSet& dataSet_;
    ui::TreeList* grid_ = nullptr;
    ui::CheckBox* swappableOnly_ = nullptr;
    ui::Button* buttonConfigure_ = nullptr;
    ui::Button* buttonOK_ = nullptr;
    ui::PopupMenu* menu_ = nullptr;
    ui::MenuItem* menuConfigure_ = nullptr;
    ui::MenuItem* menuCopyPin_ = nullptr;
    ui::MenuItem* menuCopyPart_ = nullptr;
    ui::MenuItem* menuPastePin_ = nullptr;
    ui::MenuItem* menuPastePart_ = nullptr;
    CopyBuffer pinBuffer_;
    CopyBuffer partBuffer_;
    // The switches belong to the component, not to its row: a refill keeps them and OK
    // applies them whether the component has a row now or not.
    std::map<const TSwapComponent*, Switches> switches_;
};

}  // namespace tessaro
