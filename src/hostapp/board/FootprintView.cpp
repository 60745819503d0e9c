/*
 * Holds one component's pads for an embedded footprint view, with a selection flag and a colour
 * per pad kept in vectors parallel to the pad list. ShowComponent rebuilds that list and resizes
 * both vectors to it, so selections and colours set earlier are dropped and only pads shown since
 * then can be selected or coloured. Every lookup by pad name goes through IndexOf, which ignores
 * letter case. Parameter texts are "|"-separated name=value pairs: the colour entries drive the
 * colours, and any other name is stored as a setting. PersonSelectsPads applies a selection and
 * then reports the result to the listener the view holds a reference on.
 */
#include "hostapp/board/FootprintView.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "hostapp/board/BoardObjects.h"
#include "platform/Platform.h"

namespace hostapp {

namespace {

// Only spaces, tabs, CR and LF at the two ends are removed; blanks inside the text stay.
std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Empty parts are kept: "a,,b" gives "a", "", "b", an empty text gives one empty part, and a
// trailing separator gives a trailing empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, end is npos, and substr with an npos count takes the rest of
        // the text.
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// A parameter text's pairs in order; names keep their spelling, values are trimmed.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& entry : Split(text, '|')) {
        const std::size_t equals = entry.find('=');
        // Entries with no '=' are skipped, so "x|a=1" yields only the pair (a, 1).
        if (equals == std::string::npos) continue;
        // The entry is split at its first '=', so "a=b=c" gives name "a" and value "b=c"; the name
        // is trimmed here as well as the value.
        pairs.emplace_back(Trimmed(entry.substr(0, equals)), Trimmed(entry.substr(equals + 1)));
    }
    return pairs;
}

// A whole number 0..0xFFFFFF, or -1.
std::int32_t ColourValue(const std::string& text) {
    std::int64_t value = -1;
    // from_chars accepts a leading minus, so "-5" parses and is then refused by the range test; a
    // leading '+' or blank fails the parse.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text such as "12px". "16777215" is accepted, and "16777216"
    // returns -1.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 0xFFFFFF)
        return -1;
    return static_cast<std::int32_t>(value);
}

}  // namespace

FootprintView::FootprintView(FaultInjector* faults) : faults_(faults) {}

FootprintView::~FootprintView() {
    // Gives back the reference taken in SetSelectionListener.
    if (listener_) listener_->Release();
}

// Only IUnknown is answered; the AddRef on success balances the Release the caller makes later.
host::Status FootprintView::QueryInterface(const host::Guid& iid, void** out) {
    if (!out) return host::E_POINTER;
    if (iid == host::IID_IUnknown) {
        *out = static_cast<host::IUnknown*>(this);
        AddRef();
        return host::S_OK;
    }
    *out = nullptr;
    return host::E_NOINTERFACE;
}

// A colour is added by a pair of entries: the pad first, then its colour. A colour that is
// not a 24-bit value is refused rather than shown as something else.
void FootprintView::SetParameters(const std::u16string& parameters) {
    CheckFault(faults_, "IPCB_FootprintView.SetParameters");
    std::string pad;
    bool padGiven = false;
    // Pairs are handled in order because an Add sets a pending pad that the next AddColor
    // consumes.
    for (const auto& [name, value] : Pairs(platform::Narrow(parameters))) {
        if (platform::SameText(name, "ColorPins.Clear")) {
            // Colours are cleared only when the value is "True" (letter case ignored); any other
            // value does nothing, and the selection is left alone.
            if (platform::SameText(value, "True")) std::fill(colours_.begin(), colours_.end(), -1);
        } else if (platform::SameText(name, "ColorPins.Add")) {
            // A second Add before any AddColor replaces the pending pad.
            pad = value;
            padGiven = true;
        } else if (platform::SameText(name, "ColorPins.AddColor")) {
            const std::int32_t colour = ColourValue(value);
            if (colour < 0) {
                // The colour is checked before the pad, so a bad colour with no pad reports the
                // colour error. A throw leaves the pairs before it applied.
                throw host::HostError(host::E_FAIL,
                                      "ColorPins.AddColor: not a 24-bit colour: \"" + value + "\"");
            }
            if (!padGiven) {
                throw host::HostError(host::E_FAIL, "ColorPins.AddColor without ColorPins.Add");
            }
            // A pad the view does not show has nothing to colour.
            if (const int index = IndexOf(pad); index >= 0)
                colours_[static_cast<std::size_t>(index)] = colour;
            // Resetting the flag pairs each Add with at most one AddColor; a colour for a pad that
            // is not shown still uses up the Add.
            padGiven = false;
        } else {
            // Stored by the name as spelled, and the last value given wins; std::map compares
            // names with case, so "2DOnly" and "2donly" are separate settings.
            settings_[name] = value;
        }
    }
}

void FootprintView::ShowComponent(host::IPCB_Component* component) {
    CheckFault(faults_, "IPCB_FootprintView.ShowComponent");
    // Only this host's Component can be shown; a null component is allowed and empties the view.
    auto* shown = dynamic_cast<Component*>(component);
    if (component != nullptr && shown == nullptr) {
        throw host::HostError(host::E_NOINTERFACE, "not a component of this host");
    }
    // Cleared first, so a null component leaves a view with no component and no pads.
    component_.clear();
    pads_.clear();
    if (shown != nullptr) {
        component_ = shown->Designator();
        // The origin is the centre of the pads' extent: the file gives components no origin.
        std::int64_t left = std::numeric_limits<std::int32_t>::max(), right = -left;
        std::int64_t bottom = left, top = -left;
        for (host::IPCB_Pad* pad : shown->Pads()) {
            left = std::min<std::int64_t>(left, pad->X());
            right = std::max<std::int64_t>(right, pad->X());
            bottom = std::min<std::int64_t>(bottom, pad->Y());
            top = std::max<std::int64_t>(top, pad->Y());
        }
        // The 64-bit sum cannot overflow for int32 coordinates. With pads at X 100 and 300 and Y
        // 50 and 150, the centre is (200, 100), and the pad at (100, 150) is stored as (-100,
        // -50).
        const std::int64_t cx = (left + right) / 2, cy = (bottom + top) / 2;
        for (host::IPCB_Pad* pad : shown->Pads()) {
            host::FootprintPad shape;
            shape.name = pad->Name();
            shape.x = static_cast<std::int32_t>(pad->X() - cx);
            shape.y = static_cast<std::int32_t>(cy - pad->Y());  // y grows downwards
            shape.width = pad->SizeX();
            shape.height = pad->SizeY();
            shape.shape = pad->Shape();
            pads_.push_back(std::move(shape));
        }
    }
    // Resizing and resetting here keeps selected_ and colours_ the same length as pads_, which the
    // index lookups elsewhere rely on.
    selected_.assign(pads_.size(), false);
    colours_.assign(pads_.size(), -1);
}

void FootprintView::SelectPads(const std::u16string& pads) {
    CheckFault(faults_, "IPCB_FootprintView.SelectPads");
    // A call replaces the whole previous selection rather than adding to it.
    std::fill(selected_.begin(), selected_.end(), false);
    // Names are trimmed and matched without case; names of pads not shown are ignored, and repeats
    // do no harm.
    for (const std::string& name : Split(platform::Narrow(pads), ','))
        if (const int index = IndexOf(Trimmed(name)); index >= 0)
            selected_[static_cast<std::size_t>(index)] = true;
}

void FootprintView::SetSelectionListener(host::IModelEditorSelectionListener* listener) {
    CheckFault(faults_, "IPCB_FootprintView.SetSelectionListener");
    if (listener) listener->AddRef();
    if (listener_) listener_->Release();
    listener_ = listener;
}

host::Status FootprintView::PersonSelectsPads(const std::u16string& pads) {
    // The view's own selection is updated first, so the listener gets the normalised result: for "
    // 2,1 " it gets "1,2" if pad 1 comes first in the view.
    SelectPads(pads);
    if (listener_ == nullptr) return host::S_OK;
    // The listener may replace itself while it runs: hold it for the call.
    host::Ref<host::IModelEditorSelectionListener> listener(listener_);
    return listener->PadsSelected(SelectedPads());
}

std::u16string FootprintView::ShownComponent() {
    return platform::Widen(component_);
}

int FootprintView::PadCount() {
    return static_cast<int>(pads_.size());
}

host::FootprintPad FootprintView::Pad(int index) {
    // Any index outside 0..PadCount()-1 throws rather than returning a default pad.
    if (index < 0 || static_cast<std::size_t>(index) >= pads_.size()) {
        throw host::HostError(host::E_FAIL, "no pad " + std::to_string(index) + " in the view");
    }
    return pads_[static_cast<std::size_t>(index)];
}

std::u16string FootprintView::SelectedPads() {
    std::u16string text;
    for (std::size_t i = 0; i < pads_.size(); ++i) {
        // The text follows the view's pad order, not the order the pads were selected in, and has
        // no spaces after the commas.
        if (!selected_[i]) continue;
        if (!text.empty()) text += u',';
        text += pads_[i].name;
    }
    return text;
}

std::int32_t FootprintView::PadColour(const std::u16string& pad) {
    const int index = IndexOf(platform::Narrow(pad));
    // -1 means either that the pad is not shown or that it has no colour.
    return index < 0 ? -1 : colours_[static_cast<std::size_t>(index)];
}

// Pad designators compare without regard to case, as the host's do.
int FootprintView::IndexOf(const std::string& pad) const {
    for (std::size_t i = 0; i < pads_.size(); ++i)
        if (platform::SameText(platform::Narrow(pads_[i].name), pad)) return static_cast<int>(i);
    return -1;
}

}  // namespace hostapp
