// The dialog's saved settings: in the host's option store, group "Tessaro", one section for
// FPGA components and one for the others, so the two kinds keep their own layouts.
#include <charconv>

#include "host/Client.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/OptionStoreLayout.h"
#include "ui/GridLayout.h"

namespace tessaro {

namespace {

constexpr const char* SettingsGroup = "Tessaro";

// Each list's layout keys carry its name and "." in front, so the four lists of the dialog
// keep a layout each in the one section.
class TNamedLayoutStore : public ui::LayoutStore {
  public:
    // Holds a reference to store, which must outlive it. In ReadSettings and SaveSettings, both
    // live for one pass of the loop.
    TNamedLayoutStore(ui::LayoutStore& store, std::string prefix)
        : store_(store), prefix_(std::move(prefix)) {}
    std::optional<std::string> Read(const std::string& group, const std::string& section,
                                    const std::string& key) override {
        return store_.Read(group, section, prefix_ + key);
    }
    void Write(const std::string& group, const std::string& section, const std::string& key,
               const std::string& value) override {
        store_.Write(group, section, prefix_ + key, value);
    }

  private:
    ui::LayoutStore& store_;
    std::string prefix_;
};

int ReadInteger(ui::LayoutStore& store, const std::string& section, const std::string& key,
                int fallback) {
    // A missing key, text that is not a whole int, or a number out of int range gives fallback.
    // For example, "3" gives 3 and "3x" gives fallback.
    const std::optional<std::string> text = store.Read(SettingsGroup, section, key);
    if (!text) return fallback;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : fallback;
}

}  // namespace

std::string TConfigureComponentPinSwap::SettingsSection() const {
    return IsFpga() ? "Configure Swap For FPGA" : "Configure Swap For Non-FPGA";
}

void TConfigureComponentPinSwap::ReadSettings() {
    host::IClient* client = Client();
    host::IOptionStore* options = client ? client->GetOptionStore() : nullptr;
    // With no client or option store, nothing is read and the dialog keeps its current layout.
    if (!options) return;
    TOptionStoreLayout store(*options);
    const std::string section = SettingsSection();
    for (ui::BandedView* view :
         {static_cast<ui::BandedView*>(pinGrid_), static_cast<ui::BandedView*>(pairGrid_),
          static_cast<ui::BandedView*>(partList_), static_cast<ui::BandedView*>(partPinList_)}) {
        TNamedLayoutStore named(store, view->Name() + ".");
        ui::RestoreGridLayout(*view, named, SettingsGroup, section, "SFTG");
        // Column visibility uses the store without the prefix, because its keys already carry the
        // view name.
        ReadColumnVisibility(store, *view);
    }
    // The saved filter is applied only if it is a valid index that differs from the current one.
    // ComboFilterChange then refilters both tables.
    const int filter = ReadInteger(store, section, "PortFilter", portFilter_->ItemIndex());
    if (filter >= 0 && filter < static_cast<int>(portFilter_->Items().size()) &&
        filter != portFilter_->ItemIndex()) {
        portFilter_->SetItemIndex(filter);
        ComboFilterChange();
    }
    // An out-of-range saved page is ignored, and the fallback is the page already active.
    const int page = ReadInteger(store, section, "ActivePageIndex", pages_->ActivePageIndex());
    if (page >= 0 && page < static_cast<int>(pages_->Pages().size()))
        pages_->SetActivePageIndex(page);
}

void TConfigureComponentPinSwap::SaveSettings() {
    host::IClient* client = Client();
    host::IOptionStore* options = client ? client->GetOptionStore() : nullptr;
    // With no option store, nothing is saved.
    if (!options) return;
    TOptionStoreLayout store(*options);
    const std::string section = SettingsSection();
    for (const ui::BandedView* view : {static_cast<const ui::BandedView*>(pinGrid_),
                                       static_cast<const ui::BandedView*>(pairGrid_),
                                       static_cast<const ui::BandedView*>(partList_),
                                       static_cast<const ui::BandedView*>(partPinList_)}) {
        TNamedLayoutStore named(store, view->Name() + ".");
        ui::SaveGridLayout(*view, named, SettingsGroup, section);
        SaveColumnVisibility(store, *view);
    }
    // Indexes are saved as decimal text, which ReadInteger parses back.
    store.Write(SettingsGroup, section, "PortFilter", std::to_string(portFilter_->ItemIndex()));
    store.Write(SettingsGroup, section, "ActivePageIndex",
                std::to_string(pages_->ActivePageIndex()));
}

void TConfigureComponentPinSwap::SaveColumnVisibility(ui::LayoutStore& store,
                                                      const ui::BandedView& view) {
    // Each column's key is the view name, the column name and ".Visible", joined by dots.
    for (const ui::GridColumn* column : view.Columns())
        store.Write(SettingsGroup, SettingsSection(), view.Name() + "." + column->name + ".Visible",
                    column->visible ? "True" : "False");
}

void TConfigureComponentPinSwap::ReadColumnVisibility(ui::LayoutStore& store,
                                                      ui::BandedView& view) {
    for (ui::GridColumn* column : view.Columns()) {
        const std::optional<std::string> text = store.Read(
            SettingsGroup, SettingsSection(), view.Name() + "." + column->name + ".Visible");
        // A column with no saved entry keeps its current visibility.
        if (!text) continue;
        // Only "True" or "False", compared with SameText, changes the column; any other text
        // leaves it as it is.
        if (platform::SameText(*text, "True")) column->visible = true;
        if (platform::SameText(*text, "False")) column->visible = false;
    }
}

}  // namespace tessaro
