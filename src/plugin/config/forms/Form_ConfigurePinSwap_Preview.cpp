// The footprint preview beside the pages: finding the board and the component on it, the
// selection handed to and from the preview, and pad colours by FPGA properties.
#include <algorithm>
#include <charconv>

#include "host/Client.h"
#include "platform/Platform.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Common.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Listener.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

namespace {

// These values are the indexes of the highlight combo items added in CreatePreview, in the same
// order.
enum THighlight : int { hlNone = 0, hlBank = 1, hlIoPins = 2, hlDiffPairs = 3 };

// Bank colours repeat every eight banks: bank n uses entry n % 8, so bank 10 uses entry 2.
constexpr std::int32_t BankColours[8] = {3937500,  3329330,  55295,   5737262,
                                         14822282, 13688896, 3145645, 12695295};
constexpr std::int32_t IoPinColour = 5197615;
// One colour per diff kind, indexed by that kind.
constexpr std::int32_t DiffKindColours[host::DiffKindCount] = {5737262, 12695295, 13688896,
                                                               3937500};

// Designators are compared with SameText rather than exact equality.
bool Contains(const std::vector<std::string>& designators, const std::string& designator) {
    return std::any_of(designators.begin(), designators.end(),
                       [&](const std::string& d) { return platform::SameText(d, designator); });
}

// Splits a comma list, trimming each item and dropping empty ones. For example, " A1, ,B2" gives
// A1 and B2, and an empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // The <= test also visits the empty item after a trailing comma; that item is then dropped as
    // empty.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string item =
            Trimmed(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (!item.empty()) items.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

}  // namespace

// The colour a device pin's pad gets in a highlight mode, or -1 for none.
std::int32_t HighlightColour(int mode, host::IDevicePin* device) {
    if (!device) return -1;
    switch (mode) {
        case hlBank: {
            // A bank that is not a whole number names no bank: its pad stays uncoloured.
            const std::string bank = Trimmed(N(device->Bank()));
            // from_chars must consume the whole trimmed text. "12" gives bank 12, while "12a" or
            // an empty text gives no colour.
            long number = 0;
            const auto [end, error] =
                std::from_chars(bank.data(), bank.data() + bank.size(), number);
            if (bank.empty() || error != std::errc() || end != bank.data() + bank.size()) return -1;
            // In C++ a negative bank number leaves a negative remainder, so such a pad gets no
            // colour.
            const long remainder = number % 8;
            return remainder < 0 ? -1 : BankColours[remainder];
        }
        case hlIoPins:
            return device->IsKind(host::ePinIO) ? IoPinColour : -1;
        case hlDiffPairs: {
            std::int32_t colour = -1;
            // All kinds are checked in order and the last matching kind wins. A match with either
            // second argument, 0 or 1, counts.
            for (int kind = 0; kind < host::DiffKindCount; ++kind)
                if (device->DiffKind(kind, 0) || device->DiffKind(kind, 1))
                    colour = DiffKindColours[kind];
            return colour;
        }
        default:
            return -1;
    }
}

host::Status TModelEditorSelectionListener::QueryInterface(const host::Guid& iid, void** out) {
    // Only IUnknown is answered. The out pointer is cleared first, so a failed query leaves it
    // null, and a successful one adds a reference for the caller.
    if (!out) return host::E_POINTER;
    *out = nullptr;
    if (iid == host::IID_IUnknown) {
        *out = static_cast<host::IUnknown*>(this);
        AddRef();
        return host::S_OK;
    }
    return host::E_NOINTERFACE;
}

host::Status TModelEditorSelectionListener::PadsSelected(const std::u16string& pads) {
    try {
        // With no dialog attached the pad list is ignored and the call still returns S_OK.
        if (dialog_) dialog_->PadsSelected(N(pads));
        return host::S_OK;
    } catch (...) {
        // No exception crosses the host interface. One that ends a command is rethrown; any other
        // becomes E_FAIL.
        if (platform::EndsCommand(std::current_exception())) throw;
        return host::E_FAIL;
    }
}

void TConfigureComponentPinSwap::CreatePreview() {
    // PreparePreview and ShowPreview later replace this caption.
    previewPanel_ = &Add<ui::Panel>("PreviewPanel", "Click To Show Footprint");
    previewPanel_->onClick = [this] { PreviewPanelClick(); };
    fpgaInfoLabel_ = &Add<ui::Label>("Label_FPGAInfo", "FPGA Info");
    highlightCombo_ = &Add<ui::ComboBox>("FPGAHighlightComboBox");
    for (const char* item : {"None", "Bank Number", "IO Pins", "Diff Pair Pins"})
        highlightCombo_->AddItem(item);
    highlightCombo_->SetItemIndex(hlNone);
    highlightCombo_->onChange = [this] { FPGAHighlightComboBoxChange(); };
}

void TConfigureComponentPinSwap::PreparePreview() {
    // Takes the first logical document of kind PCB. The loop also stops at once if boardDocument_
    // was already set.
    const int count = project_ ? project_->DM_LogicalDocumentCount() : 0;
    for (int i = 0; i < count && !boardDocument_; ++i) {
        host::IDocument* document = project_->DM_LogicalDocuments(i);
        if (document && N(document->DM_DocumentKind()) == "PCB") boardDocument_ = document;
    }
    if (!boardDocument_) {
        previewPanel_->SetCaption("Footprint preview: could not locate PcbDoc in the project");
        previewPanel_->SetEnabled(false);
        return;
    }
    // If the board is already open in the host, the preview shows at once. Otherwise the caption
    // asks for a click, and PreviewPanelClick shows it.
    host::IClient* client = Client();
    if (client && client->GetDocumentByPath(boardDocument_->DM_FullPath())) {
        ShowPreview();
        return;
    }
    previewPanel_->SetCaption("Click to load " + N(boardDocument_->DM_FileName()) +
                              " and show Footprint");
}

void TConfigureComponentPinSwap::PreviewPanelClick() {
    if (boardDocument_) ShowPreview();
}

void TConfigureComponentPinSwap::ShowPreview() {
    host::IPCB_ServerInterface* server = PCBServer();
    if (!server || !boardDocument_) return;
    host::IPCB_Board* board = server->GetPCBBoardByPath(boardDocument_->DM_FullPath());
    // The component is matched on the board by the schematic component's unique id. With no
    // schematic component, or no board, there is no match.
    const std::u16string uniqueId =
        component_.SchComponent ? component_.SchComponent->DM_UniqueId() : u"";
    pcbComponent_ = board && !uniqueId.empty() ? board->ComponentByUniqueId(uniqueId) : nullptr;
    if (!pcbComponent_) {
        previewPanel_->SetCaption("Could not match component in " +
                                  N(boardDocument_->DM_FileName()));
        return;
    }
    // The listener and the view are made only on the first successful call; later calls just show
    // the component again.
    if (!preview_) {
        listener_ =
            host::Ref<TModelEditorSelectionListener>(new TModelEditorSelectionListener(this));
        host::IPCB_FootprintView* view = server->CreateFootprintView();
        if (!view) return;
        preview_ = std::make_unique<FootprintPreview>(view);
        view->Release();  // the preview holds it
        // The view shows the footprint in 2D without 3D bodies.
        view->SetParameters(u"2DOnly=True|Hide3DBodies=True");
        view->SetSelectionListener(listener_.get());
        previewPanel_->Embed(preview_.get());
    }
    preview_->View()->ShowComponent(pcbComponent_);
    // The highlight controls are enabled only for FPGA components, and the current mode is applied
    // at once.
    if (IsFpga()) {
        fpgaInfoLabel_->SetEnabled(true);
        highlightCombo_->SetEnabled(true);
        ApplyHighlight();
    }
}

void TConfigureComponentPinSwap::FPGAHighlightComboBoxChange() {
    ApplyHighlight();
}

void TConfigureComponentPinSwap::ApplyHighlight() {
    if (!IsFpga() || !preview_) return;
    host::IPCB_FootprintView* view = preview_->View();
    // Colours are cleared first, so pads coloured in the previous mode lose that colour.
    view->SetParameters(u"ColorPins.Clear=True");
    const int mode = highlightCombo_->ItemIndex();
    const int count = view->PadCount();
    for (int i = 0; i < count; ++i) {
        const std::string pad = N(view->Pad(i).name);
        // Each pad name is looked up as a designator. A pad with no device pin, or with no colour
        // in this mode, stays uncoloured.
        const std::int32_t colour = HighlightColour(mode, fpga_.DevicePinOf(pad));
        if (colour < 0) continue;
        view->SetParameters(
            W("ColorPins.Add=" + pad + "|ColorPins.AddColor=" + std::to_string(colour)));
    }
}

// ---- Selection hand-over
// -------------------------------------------------------------------------

void TConfigureComponentPinSwap::StartSelectionTimer() {
    // While ReselectInShownPage sets a selection itself, no timer is started. A selection that
    // came from the preview is therefore not sent back to it.
    if (syncing_) return;
    // Disabling and then enabling restarts the timer, so a burst of changes leads to one hand-over
    // after the last change.
    selectionTimer_->SetEnabled(false);
    selectionTimer_->SetEnabled(true);
}

void TConfigureComponentPinSwap::HandSelectionToPreview() {
    // The focused list decides which selection is handed over; with the focus anywhere else,
    // nothing changes.
    ui::Control* focused = ActiveControl();
    std::vector<std::string> designators;
    if (focused == partList_) {
        for (ui::RowId row : partList_->SelectedRows()) {
            // A part row's data is its part id, and every pin of that part is taken.
            const int part = std::any_cast<int>(partList_->Node(row).data);
            for (host::ISch_Pin* pin : pins_)
                if (pin->OwnerPartId() == part) designators.push_back(N(pin->Designator()));
        }
    } else if (focused == partPinList_) {
        designators = partPinList_->SelectedKeys();
    } else if (focused == pairGrid_) {
        // Both designators of each selected pair are taken, skipping an empty one.
        for (ui::RowId row : pairGrid_->SelectedRows())
            for (const char* field : {"PairDesignatorPField", "PairDesignatorNField"})
                if (std::string d = pairTable_.Text(row, field); !d.empty())
                    designators.push_back(d);
    } else if (focused == pinGrid_) {
        designators = pinGrid_->SelectedKeys();
    } else {
        return;
    }
    // The designators are remembered even without a preview, so switching pages can reselect them.
    selectedDesignators_ = designators;
    if (!preview_ || designators.empty()) return;
    std::string text;
    // Designators are joined with commas, for example "A1,B2".
    for (const std::string& d : designators) text += (text.empty() ? "" : ",") + d;
    preview_->View()->SelectPads(W(text));
}

void TConfigureComponentPinSwap::PadsSelected(const std::string& pads) {
    // Pads picked in the preview replace the remembered selection, which is then shown in the
    // current page.
    selectedDesignators_ = SplitList(pads);
    ReselectInShownPage();
}

void TConfigureComponentPinSwap::ReselectInShownPage() {
    const ui::Page* page = pages_->ActivePage();
    if (!page) return;
    // syncing_ stops StartSelectionTimer while the selection is set below.
    syncing_ = true;
    std::vector<ui::RowId> rows;
    if (page->Caption() == PinPageCaption) {
        // Group rows are skipped, and pin rows are matched by their key.
        for (const ui::ShownRow& row : pinGrid_->Rows())
            if (!row.group && Contains(selectedDesignators_, pinGrid_->Key(row.id)))
                rows.push_back(row.id);
        pinGrid_->SetSelection(rows);
    } else if (page->Caption() == PartPageCaption) {
        for (const ui::ShownRow& row : partPinList_->Rows())
            if (Contains(selectedDesignators_, partPinList_->Key(row.id))) rows.push_back(row.id);
        partPinList_->SetSelection(rows);
    } else {
        // Any other page is treated as the pair page. A pair row is selected when its P designator
        // is selected and its N designator is selected or empty.
        for (const ui::ShownRow& row : pairGrid_->Rows()) {
            if (row.group) continue;
            const std::string second = pairTable_.Text(row.id, "PairDesignatorNField");
            if (Contains(selectedDesignators_, pairTable_.Text(row.id, "PairDesignatorPField")) &&
                (second.empty() || Contains(selectedDesignators_, second)))
                rows.push_back(row.id);
        }
        pairGrid_->SetSelection(rows);
    }
    syncing_ = false;
}

void TConfigureComponentPinSwap::PageControlChange() {
    const ui::Page* page = pages_->ActivePage();
    const bool pinPage = page && page->Caption() == PinPageCaption;
    const bool pairPage = page && page->Caption() == PairPageCaption;
    // The port filter shows only on the pin page of an FPGA, and the pair filter only on the pair
    // page.
    portFilter_->SetVisible(pinPage && IsFpga());
    pairFilter_->SetVisible(pairPage);
    ReselectInShownPage();
}

}  // namespace tessaro
