/*
 * Implements the behaviour shared by banded views on top of the subclass's Rows, Key and Value:
 * bands and columns, the layout state, selection and focus, editing, the snapshot and the person's
 * actions. The queries here rebuild the shown lines by calling Rows() each time instead of caching
 * them, so they always reflect the current filter, sort, grouping and expansion. Selection and
 * focus are stored as row ids, and the readers leave out ids no longer among the data rows.
 * Actions are checked against visibility and enablement, find rows by key and columns by caption,
 * and return an empty string on success or the reason for refusal.
 */
#include "ui/BandedView.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/Platform.h"

namespace ui {

namespace {

int CompareValues(const CellValue& a, const CellValue& b) {
    // Values of different kinds order by their place in CellValue: empty cells first, then text,
    // then whole numbers, then booleans. Within booleans false comes before true.
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    if (const auto* text = std::get_if<std::string>(&a))
        return platform::CompareText(*text, std::get<std::string>(b));
    if (const auto* number = std::get_if<std::int64_t>(&a)) {
        const auto other = std::get<std::int64_t>(b);
        return *number < other ? -1 : (*number > other ? 1 : 0);
    }
    if (const auto* flag = std::get_if<bool>(&a)) return int(*flag) - int(std::get<bool>(b));
    return 0;
}

// Splits on commas and drops empty pieces, so "a,,b," gives "a" and "b", and an empty text gives
// none. The loop runs to size() inclusive so the piece after the last comma is taken. Spaces are
// kept as part of a key.
std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) keys.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    // The size test comes first so the substring really has the prefix's length; an empty prefix
    // matches any text.
    return text.size() >= prefix.size() &&
           platform::SameText(std::string_view(text).substr(0, prefix.size()), prefix);
}

}  // namespace

std::string CellText(const CellValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    return {};
}

// ---- Bands and columns -------------------------------------------------------------------------

int BandedView::AddBand(std::string caption, bool visible) {
    // The returned index is what a column's band field must name.
    bands_.push_back({std::move(caption), visible});
    return static_cast<int>(bands_.size()) - 1;
}

GridBand& BandedView::Band(int index) {
    return bands_.at(static_cast<std::size_t>(index));
}
const GridBand& BandedView::Band(int index) const {
    return bands_.at(static_cast<std::size_t>(index));
}

GridColumn& BandedView::AddColumn(GridColumn column) {
    // The band and the unique name are checked before anything is stored, so a refused column
    // leaves the view unchanged.
    if (column.band < 0 || column.band >= BandCount())
        throw std::out_of_range("column " + column.name + " names no band of " + Name());
    if (FindColumn(column.name)) throw std::logic_error("column " + column.name + " twice");
    // Columns are held by pointer so references handed out stay valid as the vector grows or
    // SetColumnOrder reorders it.
    columns_.push_back(std::make_unique<GridColumn>(std::move(column)));
    return *columns_.back();
}

const GridColumn* BandedView::FindColumn(const std::string& name) const {
    for (const auto& c : columns_)
        if (c->name == name) return c.get();
    return nullptr;
}

GridColumn& BandedView::Column(const std::string& name) {
    for (auto& c : columns_)
        if (c->name == name) return *c;
    throw std::out_of_range("no column " + name + " in " + Name());
}

const GridColumn* BandedView::ColumnByCaption(const std::string& caption) const {
    // Only shown columns count, and when two share a caption the first in column order wins.
    for (const auto& c : columns_)
        if (Shown(*c) && c->caption == caption) return c.get();
    return nullptr;
}

std::vector<GridColumn*> BandedView::Columns() const {
    std::vector<GridColumn*> all;
    for (const auto& c : columns_) all.push_back(c.get());
    return all;
}

bool BandedView::Shown(const GridColumn& column) const {
    return column.visible && Band(column.band).visible;
}

// ---- Layout state
// --------------------------------------------------------------------------------

void BandedView::SetSortOrder(std::vector<SortKey> order) {
    // The whole list is checked before it is stored, so a throw leaves the previous sort order in
    // place.
    std::set<std::string> seen;
    for (const SortKey& key : order) {
        if (!FindColumn(key.column))
            throw std::out_of_range("no column " + key.column + " in " + Name());
        if (!seen.insert(key.column).second)
            throw std::invalid_argument("column " + key.column + " sorted twice");
    }
    sort_ = std::move(order);
}

SortDirection BandedView::SortOf(const GridColumn& column) const {
    for (const SortKey& key : sort_)
        if (key.column == column.name)
            return key.descending ? SortDirection::Descending : SortDirection::Ascending;
    return SortDirection::None;
}

std::vector<std::string> BandedView::ColumnOrder() const {
    std::vector<std::string> names;
    for (const auto& c : columns_) names.push_back(c->name);
    return names;
}

void BandedView::SetColumnOrder(const std::vector<std::string>& names) {
    // Matching columns are moved out one by one; the null test skips slots already moved, so
    // unknown or repeated names are ignored. With columns a, b, c and names ["c","x","c"], the
    // order becomes c, a, b.
    std::vector<std::unique_ptr<GridColumn>> ordered;
    for (const std::string& name : names) {
        auto it = std::find_if(columns_.begin(), columns_.end(),
                               [&](const auto& c) { return c && c->name == name; });
        if (it != columns_.end()) ordered.push_back(std::move(*it));
    }
    for (auto& c : columns_)
        if (c) ordered.push_back(std::move(c));
    columns_ = std::move(ordered);
}

void BandedView::SetGrouping(std::vector<std::string> columns) {
    // Checks run before the change, and the callback fires only when the list really differs.
    if (!columns.empty() && !CanGroup()) throw std::logic_error(Name() + " cannot group its rows");
    for (const std::string& name : columns)
        if (!FindColumn(name)) throw std::out_of_range("no column " + name + " in " + Name());
    if (columns == grouping_) return;
    grouping_ = std::move(columns);
    if (onGroupingChanged) onGroupingChanged();
}

int BandedView::TopRow() const {
    const auto rows = Rows();
    const int count = static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const ShownRow& r) { return !r.hidden; }));
    // The stored value is clamped on read, not changed: a top row of 10 with 4 lines not hidden
    // reads as 3, and with no such lines it reads as 0.
    return std::clamp(topRow_, 0, std::max(count - 1, 0));
}

void BandedView::Sort(std::vector<RowId>& rows) const {
    if (sort_.empty()) return;
    std::vector<const GridColumn*> columns;
    // SetSortOrder accepts only existing columns, so these pointers are set; they are looked up
    // once, outside the comparator.
    for (const SortKey& key : sort_) columns.push_back(FindColumn(key.column));
    std::stable_sort(rows.begin(), rows.end(), [&](RowId a, RowId b) {
        for (std::size_t i = 0; i < sort_.size(); ++i) {
            const int order = CompareValues(Value(a, *columns[i]), Value(b, *columns[i]));
            // Keys are compared in sort-order priority, and descending reverses only its own key;
            // the stable sort keeps the incoming order for full ties.
            if (order != 0) return sort_[i].descending ? order > 0 : order < 0;
        }
        return false;
    });
}

// ---- Rows, selection and focus
// -------------------------------------------------------------------

std::optional<RowId> BandedView::FindRow(const std::string& key) const {
    // The first data row with the key in shown order is returned, whether hidden or not.
    for (const ShownRow& row : Rows())
        if (!row.group && Key(row.id) == key) return row.id;
    return std::nullopt;
}

std::vector<RowId> BandedView::SelectedRows() const {
    // The present set includes hidden data rows, so selected rows inside a collapsed group stay
    // selected; the result keeps the selection's own order.
    std::set<RowId> present;
    for (const ShownRow& row : Rows())
        if (!row.group) present.insert(row.id);
    std::vector<RowId> rows;
    for (RowId id : selection_)
        if (present.contains(id)) rows.push_back(id);
    return rows;
}

std::vector<std::string> BandedView::SelectedKeys() const {
    std::vector<std::string> keys;
    for (RowId id : SelectedRows()) keys.push_back(Key(id));
    return keys;
}

bool BandedView::IsSelected(RowId row) const {
    // Reads the stored ids directly, so it can report a row that SelectedRows has dropped.
    return std::find(selection_.begin(), selection_.end(), row) != selection_.end();
}

void BandedView::SetSelection(std::vector<RowId> rows) {
    std::vector<RowId> unique;
    // Duplicates are removed keeping the first occurrence, so [3, 5, 3] is stored as [3, 5].
    for (RowId id : rows)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    if (unique == selection_) return;
    selection_ = std::move(unique);
    if (onSelectionChanged) onSelectionChanged();
}

void BandedView::SelectAll() {
    std::vector<RowId> rows;
    // Hidden rows are left out, so rows inside collapsed groups are not selected.
    for (const ShownRow& row : Rows())
        if (!row.group && !row.hidden) rows.push_back(row.id);
    SetSelection(std::move(rows));
}

std::optional<RowId> BandedView::FocusedRow() const {
    if (!focused_) return std::nullopt;
    // The stored focus counts only while its row is among the data rows, hidden ones included; it
    // is not cleared when the row goes away.
    for (const ShownRow& row : Rows())
        if (!row.group && row.id == *focused_) return focused_;
    return std::nullopt;
}

std::optional<std::string> BandedView::FocusedKey() const {
    auto row = FocusedRow();
    return row ? std::optional(Key(*row)) : std::nullopt;
}

void BandedView::SetFocusedRow(std::optional<RowId> row) {
    // The callback fires only on a change; nullopt clears the focus.
    if (row == focused_) return;
    focused_ = row;
    if (onFocusChanged) onFocusChanged();
}

void BandedView::SetFocusedColumn(const std::string& name) {
    if (!FindColumn(name)) throw std::out_of_range("no column " + name + " in " + Name());
    focusedColumn_ = name;
}

const GridColumn* BandedView::FocusedColumn() const {
    // Falls back to the first shown column when the focused name is unset, unknown or not shown,
    // and returns null when no column is shown.
    if (const GridColumn* column = FindColumn(focusedColumn_); column && Shown(*column))
        return column;
    for (const auto& c : columns_)
        if (Shown(*c)) return c.get();
    return nullptr;
}

bool BandedView::IncrementalSearch(const std::string& typed) {
    const GridColumn* column = FocusedColumn();
    if (!column || typed.empty()) return false;
    // The first match in shown order wins, and the selection is replaced by that single row.
    for (const ShownRow& row : Rows()) {
        if (row.group || row.hidden) continue;
        if (StartsWithNoCase(CellText(Value(row.id, *column)), typed)) {
            SetSelection({row.id});
            SetFocusedRow(row.id);
            return true;
        }
    }
    return false;
}

// ---- Editing
// -------------------------------------------------------------------------------------

std::string BandedView::MayEdit(RowId row, const GridColumn& column) const {
    // Enablement is checked first, and the owner's onEditing hook is asked only when the column
    // itself is editable.
    if (!Enabled()) return Name() + " is disabled";
    if (!column.editable || (onEditing && !onEditing(row, column)))
        return "cell is not editable (row " + Key(row) + ", column " + column.caption + ")";
    return {};
}

std::string BandedView::EditCell(RowId row, const GridColumn& column, const std::string& typed) {
    // Check-box columns take values only through CheckCell.
    if (column.check) return "column " + column.caption + " is a check-box column";
    if (auto refusal = MayEdit(row, column); !refusal.empty()) return refusal;
    // An empty text skips the pick-list test, so a cell can be cleared; otherwise the text must
    // equal an entry exactly, letter case included.
    if (!column.pickList.empty() && !typed.empty() &&
        std::find(column.pickList.begin(), column.pickList.end(), typed) == column.pickList.end())
        return "'" + typed + "' is not in the pick list of column " + column.caption;
    // A refused write returns before onEdited, so the hook sees only stored edits.
    if (auto refusal = Write(row, column, typed); !refusal.empty()) return refusal;
    if (onEdited) onEdited(row, column);
    return {};
}

std::string BandedView::CheckCell(RowId row, const GridColumn& column, bool on) {
    if (!column.check) return "column " + column.caption + " has no check boxes";
    if (auto refusal = MayEdit(row, column); !refusal.empty()) return refusal;
    const CellValue now = Value(row, column);
    // A cell already holding the wanted value succeeds without writing or calling onEdited; an
    // empty cell is always written.
    if (std::holds_alternative<bool>(now) && std::get<bool>(now) == on) return {};
    if (auto refusal = WriteCheck(row, column, on); !refusal.empty()) return refusal;
    if (onEdited) onEdited(row, column);
    return {};
}

// ---- Snapshot
// ------------------------------------------------------------------------------------

platform::Value BandedView::RowSnapshot(const ShownRow& row,
                                        const std::vector<const GridColumn*>& shown) const {
    // Group lines carry only their caption, expansion and level. Data lines map each shown
    // column's caption to its text, after letting the owner's draw hook adjust colour, greying,
    // blanking and icon.
    platform::Value record;
    if (row.group) {
        record["group"] = row.caption;
        record["expanded"] = row.expanded;
        if (row.level >= 0) record["level"] = row.level;
        return record;
    }
    record["key"] = Key(row.id);
    platform::Value& cells = record["cells"];
    cells = platform::Value::MakeObject();
    platform::Value colours;
    platform::Value disabled;
    platform::Value icons;
    for (const GridColumn* column : shown) {
        // The hook starts from the column's colour or the view's; only a colour the hook changed
        // is recorded, as a number.
        const std::uint32_t base = column->colour.value_or(colour_);
        CellDraw draw{row.id, *column, base};
        if (onCustomDrawCell) onCustomDrawCell(draw);
        const CellValue value = Value(row.id, *column);
        // A blank cell shows as an empty string even in a check-box column, and its icon is
        // dropped.
        if (draw.blank)
            cells[column->caption] = "";
        else if (column->check)
            cells[column->caption] = std::holds_alternative<bool>(value) && std::get<bool>(value);
        else
            cells[column->caption] = CellText(value);
        if (draw.colour != base) colours[column->caption] = static_cast<std::int64_t>(draw.colour);
        if (draw.disabled) disabled.Push(column->caption);
        if (draw.icon >= 0 && !draw.blank) icons[column->caption] = draw.icon;
    }
    // The colour, icon and disabled records are added only when at least one cell filled them.
    if (!colours.IsNull()) record["colours"] = std::move(colours);
    if (!icons.IsNull()) record["icons"] = std::move(icons);
    if (!disabled.IsNull()) record["disabled"] = std::move(disabled);
    // Level -1, the flat grid, is left out of the record.
    if (row.level >= 0) record["level"] = row.level;
    return record;
}

platform::Value BandedView::Snapshot() const {
    platform::Value record;
    record["kind"] = KindName();
    record["enabled"] = Enabled();
    record["visible"] = Visible();
    record["colour"] = static_cast<std::int64_t>(colour_);
    // The same list of shown columns drives the column records and each row's cells, so they line
    // up.
    std::vector<const GridColumn*> shown;
    platform::Value& columns = record["columns"];
    columns = platform::Value::MakeArray();
    for (const auto& c : columns_) {
        if (!Shown(*c)) continue;
        shown.push_back(c.get());
        platform::Value column;
        column["caption"] = c->caption;
        column["band"] = Band(c->band).caption;
        if (c->colour) column["colour"] = static_cast<std::int64_t>(*c->colour);
        if (c->check) column["check"] = true;
        if (c->width > 0) column["width"] = c->width;
        if (c->alignment == Alignment::Right) column["align"] = "right";
        if (c->alignment == Alignment::Center) column["align"] = "center";
        if (const auto direction = SortOf(*c); direction != SortDirection::None)
            column["sort"] = direction == SortDirection::Ascending ? "asc" : "desc";
        columns.Push(std::move(column));
    }
    platform::Value& rows = record["rows"];
    rows = platform::Value::MakeArray();
    // Hidden lines are left out of the snapshot.
    for (const ShownRow& row : Rows())
        if (!row.hidden) rows.Push(RowSnapshot(row, shown));
    platform::Value& selected = record["selected"];
    selected = platform::Value::MakeArray();
    // Selected keys can name rows inside collapsed groups, since SelectedKeys keeps hidden rows.
    for (const std::string& key : SelectedKeys()) selected.Push(key);
    if (auto focused = FocusedKey()) record["focused"] = *focused;
    return record;
}

// ---- The person's actions
// ------------------------------------------------------------------------

std::optional<RowId> BandedView::ShownRowByKey(const std::string& key, std::string& refusal) const {
    // The first data row with the key decides; if it is hidden the refusal says it lies in a
    // collapsed group for grouping views and a collapsed node otherwise.
    for (const ShownRow& row : Rows()) {
        if (row.group || Key(row.id) != key) continue;
        if (!row.hidden) return row.id;
        refusal = "row " + key + " in " + Name() + " is inside a collapsed " +
                  (CanGroup() ? "group" : "node");
        return std::nullopt;
    }
    refusal = "no such row " + key + " in " + Name();
    return std::nullopt;
}

const GridColumn* BandedView::ShownColumn(const std::string& caption, std::string& refusal) const {
    const GridColumn* column = ColumnByCaption(caption);
    if (!column) refusal = "no such column '" + caption + "' in " + Name();
    return column;
}

std::string BandedView::Act(const Action& action) {
    // Visibility and enablement are checked before any verb, including those handed to
    // Control::Act.
    if (!Visible()) return Name() + " is not visible";
    if (!Enabled()) return Name() + " is disabled";
    if (action.verb == "select") return ActSelect(action, false);
    if (action.verb == "focus") return ActSelect(action, true);
    if (action.verb == "edit") return ActEdit(action);
    if (action.verb == "check") return ActCheck(action);
    if (action.verb == "sort") return ActSort(action);
    if (action.verb == "group") return ActGroup(action);
    if (action.verb == "dblclick") return ActDoubleClick(action);
    return Control::Act(action);
}

std::string BandedView::ActSelect(const Action& action, bool focusOnly) {
    if (action.args.size() != 1) return action.verb + " needs the keys of rows";
    const std::string& text = action.args[0];
    // The words "all" and "none" apply only to select; for focus they are taken as row keys.
    if (!focusOnly && text == "all") {
        SelectAll();
        return {};
    }
    if (!focusOnly && text == "none") {
        SetSelection({});
        return {};
    }
    std::vector<RowId> rows;
    // Any unknown or hidden key refuses the whole action before selection or focus changes.
    for (const std::string& key : SplitKeys(text)) {
        std::string refusal;
        auto row = ShownRowByKey(key, refusal);
        if (!row) return refusal;
        rows.push_back(*row);
    }
    if (rows.empty()) return "no row named in '" + text + "'";
    if (focusOnly && rows.size() > 1) return "focus takes one row";
    if (!focusOnly) SetSelection(rows);
    // Focus goes to the first key given: "k1,k2" selects both rows and focuses k1.
    SetFocusedRow(rows.front());
    return {};
}

std::string BandedView::ActEdit(const Action& action) {
    if (action.args.size() != 2) return "edit needs a key and COLUMN=VALUE";
    const std::string& assignment = action.args[1];
    // The text is split at the first '=', so "Note=a=b" writes "a=b" into the Note column.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) return "edit needs COLUMN=VALUE, not '" + assignment + "'";
    std::string refusal;
    auto row = ShownRowByKey(action.args[0], refusal);
    if (!row) return refusal;
    const GridColumn* column = ShownColumn(assignment.substr(0, equals), refusal);
    if (!column) return refusal;
    // A refused edit leaves the grid as it was, focus included.
    auto outcome = EditCell(*row, *column, assignment.substr(equals + 1));
    if (outcome.empty()) SetFocusedRow(*row);
    return outcome;
}

std::string BandedView::ActCheck(const Action& action) {
    if (action.args.size() != 3 || (action.args[2] != "on" && action.args[2] != "off"))
        return "check needs a key, a column and on or off";
    std::string refusal;
    auto row = ShownRowByKey(action.args[0], refusal);
    if (!row) return refusal;
    const GridColumn* column = ShownColumn(action.args[1], refusal);
    if (!column) return refusal;
    // CheckCell accepts only check-box columns, and setting a box to the value it holds succeeds
    // without a write.
    auto outcome = CheckCell(*row, *column, action.args[2] == "on");
    if (outcome.empty()) SetFocusedRow(*row);
    return outcome;
}

std::string BandedView::ActSort(const Action& action) {
    if (action.args.size() != 2 || (action.args[1] != "asc" && action.args[1] != "desc"))
        return "sort needs a column and asc or desc";
    std::string refusal;
    const GridColumn* column = ShownColumn(action.args[0], refusal);
    if (!column) return refusal;
    // A click on a header sorts by that column alone, as the person would see it.
    SetSortOrder({{column->name, action.args[1] == "desc"}});
    return {};
}

std::string BandedView::ActGroup(const Action& action) {
    if (!CanGroup()) return Name() + " does not group rows";
    if (action.args.size() != 1) return "group needs a column";
    if (action.args[0] == "none") {
        SetGrouping({});
        return {};
    }
    std::string refusal;
    const GridColumn* column = ShownColumn(action.args[0], refusal);
    if (!column) return refusal;
    // The chosen column becomes the innermost grouping level; "none" clears every level.
    auto grouping = Grouping();
    if (std::find(grouping.begin(), grouping.end(), column->name) != grouping.end())
        return Name() + " is already grouped by " + column->caption;
    grouping.push_back(column->name);
    SetGrouping(std::move(grouping));
    return {};
}

std::string BandedView::ActDoubleClick(const Action& action) {
    if (action.args.size() != 1) return "dblclick needs the key of a row";
    std::string refusal;
    auto row = ShownRowByKey(action.args[0], refusal);
    if (!row) return refusal;
    // Selection and focus move to the row before the owner's hook runs, so the hook sees them.
    SetSelection({*row});
    SetFocusedRow(*row);
    if (onDoubleClick) onDoubleClick(*row);
    return {};
}

}  // namespace ui
