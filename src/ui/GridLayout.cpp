/*
 * Saves a banded view's sort order, column order, grouping, focused row key, top row, auto-width
 * flag and expanded node paths as text entries in a layout store, and restores the parts that the
 * option letters name. Lists are flattened by an escaping join and split back. Each entry lives
 * under the group and a section that defaults to one derived from the view's name. Restoring
 * checks saved names against the view's columns and skips what no longer fits.
 */
#include "ui/GridLayout.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace ui {

namespace {

// Lists are items joined by ',' with '\' escaping ',' and '\', so names and group texts may
// hold either.
std::string JoinList(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        for (char c : items[i]) {
            if (c == ',' || c == '\\') text += '\\';
            text += c;
        }
    }
    return text;
}

// Reverses JoinList: "a\,b,c" gives "a,b" and "c"; a trailing lone '\' is kept as text, and an
// empty text gives no items rather than one empty item.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    items.emplace_back();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size())
            items.back() += text[++i];
        else if (text[i] == ',')
            items.emplace_back();
        else
            items.back() += text[i];
    }
    return items;
}

const char* const SortKeyName = "SortOrderNew";
const char* const ColumnKeyName = "ColumnOrderNew";
const char* const GroupKeyName = "GroupOrderNew";
const char* const FocusKeyName = "FocusedNode";
const char* const TopKeyName = "TopVisible";
const char* const AutoWidthKeyName = "AutoWidth";
const char* const ExpandedKeyName = "ExpandedNode";

// An empty section falls back to "Grid_" plus the view's name, so each view keeps its own section
// by default.
std::string SectionOf(const BandedView& view, const std::string& section) {
    return section.empty() ? "Grid_" + view.Name() : section;
}

void RestoreSort(BandedView& view, const std::string& text) {
    std::vector<SortKey> order;
    for (const std::string& item : SplitList(text)) {
        // The last colon splits, so a column name holding colons still parses; items without a
        // colon, with an unknown column or a direction other than asc or desc are dropped, and a
        // repeated column keeps its first direction.
        const std::size_t colon = item.rfind(':');
        if (colon == std::string::npos) continue;
        const std::string name = item.substr(0, colon), direction = item.substr(colon + 1);
        if (!view.FindColumn(name) || (direction != "asc" && direction != "desc")) continue;
        bool twice = false;
        for (const SortKey& key : order) twice = twice || key.column == name;
        if (!twice) order.push_back({name, direction == "desc"});
    }
    view.SetSortOrder(std::move(order));
}

void RestoreGrouping(BandedView& view, LayoutStore& store, const std::string& group,
                     const std::string& section) {
    if (view.CanGroup()) {
        if (auto text = store.Read(group, section, GroupKeyName)) {
            std::vector<std::string> columns;
            for (const std::string& name : SplitList(*text))
                if (view.FindColumn(name)) columns.push_back(name);
            view.SetGrouping(std::move(columns));
        }
    }
    std::vector<std::vector<std::string>> expanded;
    bool saved = false;
    // Reads ExpandedNode0, ExpandedNode1, ... until an entry is missing or empty; an empty first
    // entry still counts as saved and clears the expansion, while no entry at all leaves the
    // view's expansion alone.
    for (int n = 0;; ++n) {
        auto path = store.Read(group, section, ExpandedKeyName + std::to_string(n));
        saved = saved || path.has_value();
        if (!path || path->empty()) break;
        expanded.push_back(SplitList(*path));
    }
    if (saved) view.SetExpandedNodes(expanded);
}

}  // namespace

void SaveGridLayout(const BandedView& view, LayoutStore& store, const std::string& group,
                    const std::string& section) {
    const std::string at = SectionOf(view, section);
    std::vector<std::string> sort;
    for (const SortKey& key : view.SortOrder())
        sort.push_back(key.column + (key.descending ? ":desc" : ":asc"));
    store.Write(group, at, SortKeyName, JoinList(sort));
    store.Write(group, at, ColumnKeyName, JoinList(view.ColumnOrder()));
    store.Write(group, at, GroupKeyName, JoinList(view.Grouping()));
    // When no row is focused, an empty key is saved.
    store.Write(group, at, FocusKeyName, view.FocusedKey().value_or(""));
    store.Write(group, at, TopKeyName, std::to_string(view.TopRow()));
    store.Write(group, at, AutoWidthKeyName, view.AutoWidth() ? "True" : "False");
    const auto expanded = view.ExpandedNodes();
    for (std::size_t n = 0; n < expanded.size(); ++n)
        store.Write(group, at, ExpandedKeyName + std::to_string(n), JoinList(expanded[n]));
    // An empty entry ends the list, so the longer list of an earlier save is not read back.
    store.Write(group, at, ExpandedKeyName + std::to_string(expanded.size()), "");
}

void RestoreGridLayout(BandedView& view, LayoutStore& store, const std::string& group,
                       const std::string& section, std::string_view options) {
    // Options are checked before any change, so one bad letter throws with the view untouched.
    for (char letter : options)
        if (letter != 'S' && letter != 'F' && letter != 'T' && letter != 'G')
            throw std::invalid_argument(std::string("no grid layout option '") + letter + "'");
    const std::string at = SectionOf(view, section);
    // Grouping and sorting come first: they decide which row is where.
    if (options.find('G') != std::string_view::npos) RestoreGrouping(view, store, group, at);
    if (options.find('S') != std::string_view::npos)
        if (auto text = store.Read(group, at, SortKeyName)) RestoreSort(view, *text);
    // The focused row is found by its saved key, so it follows the row after sorting moved it; a
    // key no longer present changes nothing.
    if (options.find('F') != std::string_view::npos)
        if (auto key = store.Read(group, at, FocusKeyName))
            if (auto row = view.FindRow(*key)) view.SetFocusedRow(*row);
    if (options.find('T') != std::string_view::npos) {
        if (auto text = store.Read(group, at, TopKeyName)) {
            int top = 0;
            const auto [end, error] =
                std::from_chars(text->data(), text->data() + text->size(), top);
            // The whole text must parse as a non-negative int: "12" sets row 12, while "12x" or
            // "-3" leave the top row as it was.
            if (error == std::errc{} && end == text->data() + text->size() && top >= 0)
                view.SetTopRow(top);
        }
    }
}

}  // namespace ui
