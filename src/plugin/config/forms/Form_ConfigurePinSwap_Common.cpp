/*
 * Small helpers for the swap dialogs: building column names, shading colours, upper-casing and
 * trimming text, joining names into comma lists, joining name=value entries with '|', collecting
 * distinct group ids and picking a new one, and filling menus with column and group items. The
 * text helpers share no state. AddShowHideColumns builds its items through AddColumnItems, and
 * AddGroupItems picks its "New" id through NewGroupId. The menu helpers act only through callbacks
 * the caller supplies.
 */
#include "plugin/config/forms/Form_ConfigurePinSwap_Common.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Platform.h"

namespace tessaro {

// Appends only the letters and digits of the caption to the control name, so "Grid_Main" with "Pin
// Swap" gives "Grid_MainPinSwap".
std::string ColumnName(const std::string& control, const std::string& caption) {
    std::string name = control;
    for (char c : caption)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

// Scales the low three bytes separately, rounding each and clamping it to 0..255, and drops the
// top byte. For example, 0xFFFFFF scaled by 0.92 gives 0xEBEBEB.
std::uint32_t ScaledColour(std::uint32_t colour, double factor) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double channel = std::round(static_cast<double>((colour >> shift) & 0xFFu) * factor);
        const auto clamped = static_cast<std::uint32_t>(std::clamp(channel, 0.0, 255.0));
        result |= clamped << shift;
    }
    return result;
}

// Only the ASCII letters a to z are changed; other bytes are kept as they are.
std::string UpperKey(const std::string& text) {
    std::string key = text;
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// Strips bytes up to and including the space, which covers control characters, from both ends. An
// all-blank text becomes empty.
std::string Trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

// Joins the names in the set's order and skips empty ones. A name containing a space, comma or
// quote is wrapped in quotes with each inner quote doubled, so {"R1", "my pin"} gives R1,"my pin".
std::string JoinNames(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        if (!text.empty()) text += ',';
        if (name.find_first_of(" ,\"") == std::string::npos) {
            text += name;
            continue;
        }
        text += '"';
        for (char c : name) {
            if (c == '"') text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

// Empty values are left out, so adding ("A","1"), then ("B",""), then ("C","2") gives "A=1|C=2".
void AppendEntry(std::string& text, const std::string& name, const std::string& value) {
    if (value.empty()) return;
    if (!text.empty()) text += '|';
    text += name + "=" + value;
}

// Drops empty ids and keeps only the first spelling of ids that platform::SameText treats as
// equal. The result is stable-sorted with platform::CompareText.
std::vector<std::string> DistinctIds(const std::vector<std::string>& ids) {
    std::vector<std::string> distinct;
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        const bool known = std::any_of(distinct.begin(), distinct.end(), [&](const std::string& d) {
            return platform::SameText(d, id);
        });
        if (!known) distinct.push_back(id);
    }
    std::stable_sort(
        distinct.begin(), distinct.end(),
        [](const std::string& a, const std::string& b) { return platform::CompareText(a, b) < 0; });
    return distinct;
}

// Returns the smallest positive number not already present as exact text, so {"1","2","4"} gives
// "3". A text such as "01" does not block "1".
std::string NewGroupId(const std::vector<std::string>& ids) {
    for (long number = 1;; ++number) {
        const std::string text = std::to_string(number);
        if (std::find(ids.begin(), ids.end(), text) == ids.end()) return text;
    }
}

// One item per column of a visible band, with a separator where the band changes.
void AddColumnItems(ui::MenuItem& parent, const ui::BandedView& view, int skipBand,
                    const std::function<void(ui::MenuItem&, const ui::GridColumn&)>& make) {
    // Starting at -1 means no separator goes before the first item. AddShowHideColumns passes -1
    // as skipBand.
    int lastBand = -1;
    for (const ui::GridColumn* column : view.Columns()) {
        if (!view.Band(column->band).visible || column->band == skipBand) continue;
        if (lastBand != -1 && column->band != lastBand) parent.Add("-");
        lastBand = column->band;
        make(parent.Add(column->caption), *column);
    }
}

// Each item is checked when its column is visible. The name is copied into the click handler, so
// clicking passes toggle that column's name.
void AddShowHideColumns(ui::PopupMenu& menu, ui::BandedView& view,
                        const std::function<void(const std::string&)>& toggle) {
    ui::MenuItem& columns = menu.Add("Show/Hide Columns...");
    AddColumnItems(columns, view, -1, [&](ui::MenuItem& item, const ui::GridColumn& column) {
        item.SetChecked(column.visible);
        const std::string name = column.name;
        item.onClick = [toggle, name](ui::MenuItem&) { toggle(name); };
    });
}

// "&New" picks its id with NewGroupId when clicked, from the ids copied at build time. Each
// existing id then gets an item of its own that passes that id to add.
void AddGroupItems(ui::MenuItem& parent, const std::vector<std::string>& ids,
                   const std::function<void(const std::string&)>& add) {
    parent.Add("&New", [ids, add](ui::MenuItem&) { add(NewGroupId(ids)); });
    for (const std::string& id : ids) parent.Add(id, [id, add](ui::MenuItem&) { add(id); });
}

}  // namespace tessaro
