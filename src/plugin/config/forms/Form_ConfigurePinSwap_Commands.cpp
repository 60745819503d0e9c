// What the person does in the all-components dialog: the states of its menu items and
// buttons, enabling and disabling swapping, copy and paste of swap information, the questions
// of OK and Cancel, applying the changes and the saved settings.
#include <cstdio>
#include <string>
#include <vector>

#include "plugin/config/Rt_SchematicPinAndPartSwap.h"
#include "plugin/config/forms/Form_ConfigurePinSwap.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/frame/base/OptionStoreLayout.h"
#include "plugin/model/ComponentSwapData.h"
#include "ui/Application.h"
#include "ui/GridLayout.h"

namespace tessaro {

namespace {

// The section under OptionGroup that holds the check box and the grid layout, which are written
// together.
constexpr const char* SettingsSection = "FormOptions";
constexpr const char* ShowSwappableOnlyKey = "ShowSwappableOnly";

// "1 Component has" / "3 Components have", then " been modified.\r\r".
std::string ModifiedLead(int count) {
    return std::to_string(count) + " " + (count < 2 ? "Component has" : "Components have") +
           " been modified." + "\r\r";
}

// Formats printf-style into a 512-byte buffer; snprintf cuts longer text short.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

// Configure needs exactly one selected row. Copy also needs a focused row, because Copy reads the
// focused component. Paste needs at least one selected row.
void TConfigureAllPinSwap::UpdateMenuStates() {
    const std::size_t selected = grid_->SelectedRows().size();
    const bool one = selected == 1;
    const bool focused = grid_->FocusedRow().has_value();
    buttonConfigure_->SetEnabled(one);
    menuConfigure_->SetEnabled(one);
    menuCopyPin_->SetEnabled(one && focused);
    menuCopyPart_->SetEnabled(one && focused);
    // Pasting a buffer no copy has filled would silently remove information.
    menuPastePin_->SetEnabled(selected > 0 && pinBuffer_.filled);
    menuPastePart_->SetEnabled(selected > 0 && partBuffer_.filled);
}

// Opens the component dialog for the focused component. Only when that dialog returns true are the
// flags recomputed, before the row is refilled, because the status cells are drawn from the Has
// and Had flags. A component without a row is not redrawn.
void TConfigureAllPinSwap::EditComponentSwapInfo() {
    TSwapComponent* component = FocusedComponent();
    if (component == nullptr) return;
    // The toolkit's forms are all owned by the host's main window.
    if (!ConfigureComponentPinSwap(ui::Application::Instance().OwnerWindow(), *component)) return;
    RecomputeSwapDataFlags(*component);
    if (auto* node = static_cast<ui::TreeNode*>(component->GridNode)) FillRow(*node, *component);
}

// Targets are either the selected rows' components or every component that has a row, so
// components hidden by the filter are left alone. Only switches_ changes here; the board is
// changed later by ApplyChanges.
void TConfigureAllPinSwap::SetSwitches(Switch which, bool on, bool selectedOnly) {
    std::vector<TSwapComponent*> targets;
    if (selectedOnly) {
        for (ui::RowId row : grid_->SelectedRows())
            if (TSwapComponent* component = ComponentOf(row)) targets.push_back(component);
    } else {
        for (TSwapComponent* component : dataSet_.Components)
            if (component->GridNode != nullptr) targets.push_back(component);
    }
    // Enabling pin swap on a component without pin information skips it, and its switch keeps its
    // old value.
    for (TSwapComponent* component : targets) {
        const bool has =
            which == Switch::Pin ? component->HasPinSwapData : component->HasPartSwapData;
        // Enabling needs information to swap by; disabling is always allowed.
        if (on && !has) continue;
        Switches& switches = switches_[component];
        (which == Switch::Pin ? switches.pinSwap : switches.partSwap) = on;
        if (auto* node = static_cast<ui::TreeNode*>(component->GridNode))
            FillRow(*node, *component);
    }
}

void TConfigureAllPinSwap::MenuItem_CopyPinSwapDataClick() {
    Copy(pinBuffer_, true);
}
void TConfigureAllPinSwap::MenuItem_CopyPartSwapDataClick() {
    Copy(partBuffer_, false);
}
void TConfigureAllPinSwap::MenuItem_PastePinSwapDataClick() {
    Paste(pinBuffer_, true);
}
void TConfigureAllPinSwap::MenuItem_PastePartSwapDataClick() {
    Paste(partBuffer_, false);
}

// Requires exactly one selected row and copies from the focused component. Even an empty text
// marks the buffer filled, so a later paste can clear information on purpose.
void TConfigureAllPinSwap::Copy(CopyBuffer& buffer, bool pinSwap) {
    if (grid_->SelectedRows().size() != 1) return;
    TSwapComponent* component = FocusedComponent();
    if (component == nullptr) return;
    buffer.text = pinSwap ? component->PinSwapData : component->PartSwapData;
    buffer.filled = true;
    UpdateMenuStates();
}

// Each selected component is checked against the buffer text. For example, with 5 selected and 2
// that fit, the person is asked about pasting into 2 of 5. If none fit, an error is shown and
// nothing changes. Rows without a component are neither counted nor pasted into.
void TConfigureAllPinSwap::Paste(const CopyBuffer& buffer, bool pinSwap) {
    if (!buffer.filled || grid_->SelectedRows().empty() || !grid_->FocusedRow()) return;
    std::vector<TSwapComponent*> can;
    int cannot = 0;
    for (ui::RowId row : grid_->SelectedRows()) {
        TSwapComponent* component = ComponentOf(row);
        if (component == nullptr) continue;
        const bool fits = pinSwap ? CanPastePinSwapData(component->SchComponent, buffer.text)
                                  : CanPastePartSwapData(component->SchComponent, buffer.text);
        if (fits)
            can.push_back(component);
        else
            ++cannot;
    }
    const int c = static_cast<int>(can.size());
    if (cannot > 0 && c == 0) {
        ShowError(Format("None of the %d Selected Components can be updated", cannot), "Error");
        return;
    }
    if (cannot > 0) {
        const std::string text = Format(
            pinSwap ? "There are %d Components (From %d Selected) that cannot be updated.\r\r"
                      "Confirm Paste Pin-Swap information into %d Components"
                    : "There are %d Components (From %d Selected) that cannot be updated.\r\r"
                      "Confirm Paste Part-Swap information into %d Components",
            cannot, cannot + c, c);
        if (!AskYesNo("Confirm Partial Paste", text)) return;
    }
    // Only components that passed the check are written, and each one that has a row is redrawn.
    for (TSwapComponent* component : can) {
        if (pinSwap)
            SetPinSwapData(*component, buffer.text);
        else
            SetPartSwapData(*component, buffer.text);
        if (auto* node = static_cast<ui::TreeNode*>(component->GridNode))
            FillRow(*node, *component);
    }
}

// A component counts once if either text was modified or either switch differs from the enable
// flag it was loaded with.
int TConfigureAllPinSwap::ModifiedForCancel() const {
    int modified = 0;
    for (const TSwapComponent* component : dataSet_.Components) {
        const Switches switches = SwitchesOf(component);
        if (component->PinSwapDataModified || component->PartSwapDataModified ||
            switches.pinSwap != component->PinSwapEnabled ||
            switches.partSwap != component->PartSwapEnabled)
            ++modified;
    }
    return modified;
}

// With no changes the dialog closes with its Cancel result. Answering No clears the modal result,
// so the dialog stays open.
void TConfigureAllPinSwap::Button_CancelClick() {
    const int modified = ModifiedForCancel();
    if (modified == 0) return;
    if (!AskYesNo("Confirm Abandon Changes?",
                  ModifiedLead(modified) + "Are you sure that you want to lose these changes?"))
        SetModalResult("");
}

// Counts components whose texts changed and sums their schematic sub-parts for the question, so
// two components with 3 and 1 sub-parts give "Confirm update 4 Sub-Parts". Switch-only changes
// close without a question, and declining clears the modal result so the dialog stays open.
void TConfigureAllPinSwap::Button_OKClick() {
    int modified = 0, subParts = 0;
    for (const TSwapComponent* component : dataSet_.Components) {
        if (!component->PinSwapDataModified && !component->PartSwapDataModified) continue;
        ++modified;
        if (component->SchComponent != nullptr)
            subParts += component->SchComponent->DM_SubPartCount();
    }
    if (modified == 0) return;
    const bool agreed =
        dataSet_.LibraryMode
            ? AskOkCancel("Confirm Update Schmatic Library?",
                          ModifiedLead(modified) + "Confirm update in Schematic Library")
            : AskOkCancel("Confirm Update Schmatic Sheets?",
                          ModifiedLead(modified) +
                              Format("Confirm update %d Sub-Parts in Schematic Sheets", subParts));
    if (!agreed) SetModalResult("");
}

// Switches are compared with the flags loaded at the start, and each difference is set on the PCB
// component and marks the document modified. Components without a PCB object are skipped. Texts
// are written for any of the three modified flags, and the settings are saved last.
void TConfigureAllPinSwap::ApplyChanges() {
    // Every component's switches, with a row now or not.
    for (TSwapComponent* component : dataSet_.Components) {
        const Switches switches = SwitchesOf(component);
        host::IPCB_Component* pcb = component->PcbObject();
        if (pcb == nullptr) continue;
        if (switches.pinSwap != component->PinSwapEnabled) {
            pcb->SetPinSwapAllowed(switches.pinSwap);
            MarkDocumentModified(dataSet_.FileName);
        }
        if (switches.partSwap != component->PartSwapEnabled) {
            pcb->SetPartSwapAllowed(switches.partSwap);
            MarkDocumentModified(dataSet_.FileName);
        }
    }
    for (TSwapComponent* component : dataSet_.Components)
        if (component->PinSwapDataModified || component->PartSwapDataModified ||
            component->PairSwapDataModified)
            WriteComponentSwapData(*component);
    SaveSettings();
}

// With no option store or no saved key, the defaults stay. Only "True" and "False" change the
// check box; any other value leaves it as it is, but the layout is still restored.
void TConfigureAllPinSwap::ReadSettings() {
    host::IClient* client = Client();
    host::IOptionStore* options = client ? client->GetOptionStore() : nullptr;
    if (options == nullptr) return;
    TOptionStoreLayout store(*options);
    // The check box and the layout are always saved together: its key tells that the section
    // exists.
    std::optional<std::string> swappableOnly =
        store.Read(OptionGroup, SettingsSection, ShowSwappableOnlyKey);
    if (!swappableOnly) return;
    if (*swappableOnly == "True" || *swappableOnly == "False")
        swappableOnly_->SetChecked(*swappableOnly == "True");
    ui::RestoreGridLayout(*grid_, store, OptionGroup, SettingsSection, "SFT");
    // The focused row of a tree list is its selected one.
    if (auto focused = grid_->FocusedRow()) grid_->SetSelection({*focused});
    UpdateMenuStates();
}

// Writes the check box key together with the layout, which is what lets ReadSettings use the key
// to tell that the section exists.
void TConfigureAllPinSwap::SaveSettings() const {
    host::IClient* client = Client();
    host::IOptionStore* options = client ? client->GetOptionStore() : nullptr;
    if (options == nullptr) return;
    TOptionStoreLayout store(*options);
    store.Write(OptionGroup, SettingsSection, ShowSwappableOnlyKey,
                swappableOnly_->Checked() ? "True" : "False");
    ui::SaveGridLayout(*grid_, store, OptionGroup, SettingsSection);
}

}  // namespace tessaro
