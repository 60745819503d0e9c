/*
 * Binds the banded view to a MemTable. Cells are read from the table's fields, the shown lines are
 * built from the table's visible records, and edits go back through the table's edit cycle. Rows()
 * does most of the work: it sorts the visible ids by the view's sort order, then, when a grouping
 * is set, reorders them by their group texts, inserts group header lines and marks lines lying
 * under collapsed groups as hidden. The set of expanded group paths is the only layout state kept
 * here. Typed text is parsed by the field's type before it reaches the table.
 */
#include "ui/BandedGrid.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/Platform.h"

namespace ui {

BandedGrid::BandedGrid(std::string name, MemTable& table)
    : BandedView(std::move(name)), table_(table) {}

void BandedGrid::SetKeyField(std::string field) {
    // An unknown field throws before anything changes. Setting a field drops any key function, and
    // SetKeyFunction clears the field, so only one key source is ever active.
    if (!table_.HasField(field)) throw std::out_of_range("no field " + field + " for the keys");
    keyField_ = std::move(field);
    keyFunction_ = nullptr;
}

void BandedGrid::SetKeyFunction(std::function<std::string(RecordId)> key) {
    keyFunction_ = std::move(key);
    keyField_.clear();
}

// The key function wins over the key field; with neither set, a row is named by its decimal record
// id, so record 42 is named "42".
std::string BandedGrid::Key(RowId row) const {
    if (keyFunction_) return keyFunction_(row);
    if (!keyField_.empty()) return table_.Text(row, keyField_);
    return std::to_string(row);
}

// Only text, whole-number and boolean field values carry over; any other alternative, such as the
// empty one, becomes an empty cell value.
CellValue BandedGrid::Value(RowId row, const GridColumn& column) const {
    const FieldValue& value = table_.Get(row, column.field);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    return {};
}

std::vector<ShownRow> BandedGrid::Rows() const {
    std::vector<RowId> ids = table_.VisibleRecords();
    // Sorting comes first so that the stable group sort below keeps this order inside each group.
    Sort(ids);
    const auto grouping = Grouping();
    std::vector<ShownRow> rows;
    // Without grouping every line is a data row at level -1 and nothing is hidden.
    if (grouping.empty()) {
        for (RowId id : ids) {
            ShownRow row;
            row.id = id;
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<const GridColumn*> columns;
    // SetGrouping accepts only names of existing columns, so each pointer here names a column.
    for (const std::string& name : grouping) columns.push_back(FindColumn(name));
    // The comparator calls this for both rows on every comparison, so group texts are recomputed
    // rather than cached.
    auto groupTexts = [&](RowId id) {
        std::vector<std::string> texts;
        for (const GridColumn* column : columns) texts.push_back(CellText(Value(id, *column)));
        return texts;
    };
    // Groups are ordered by their texts, descending where their column is sorted so; the
    // sort order holds inside each group.
    std::stable_sort(ids.begin(), ids.end(), [&](RowId a, RowId b) {
        const auto ta = groupTexts(a), tb = groupTexts(b);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int order = platform::CompareText(ta[i], tb[i]);
            if (order != 0)
                return SortOf(*columns[i]) == SortDirection::Descending ? order > 0 : order < 0;
        }
        return false;
    });
    // Only the levels that differ from the previous row get new header lines. With a previous path
    // ["A","x"] and texts ["A","y"], same is 1, so a single level-1 header "y" is added under the
    // open "A" group.
    std::vector<std::string> open;  // the group path of the previous row
    for (RowId id : ids) {
        const auto texts = groupTexts(id);
        std::size_t same = 0;
        while (same < open.size() && platform::SameText(open[same], texts[same])) ++same;
        for (std::size_t level = same; level < texts.size(); ++level) {
            // The path is the prefix of the texts up to this level, and it is the key looked up in
            // expanded_.
            std::vector<std::string> path(texts.begin(), texts.begin() + long(level) + 1);
            ShownRow group;
            group.group = true;
            group.path = path;
            group.caption = columns[level]->caption + ": " + texts[level];
            group.level = static_cast<int>(level);
            group.expanded = expanded_.contains(path);
            rows.push_back(std::move(group));
        }
        open = texts;
        ShownRow row;
        row.id = id;
        // Data rows sit one level below the innermost group; with two grouping columns they are at
        // level 2.
        row.level = static_cast<int>(texts.size());
        rows.push_back(row);
    }
    // A line is hidden when a group above it is collapsed or hidden.
    std::vector<bool> collapsedAt(grouping.size() + 1, false);
    for (ShownRow& row : rows) {
        const auto level = static_cast<std::size_t>(row.level);
        row.hidden = std::any_of(collapsedAt.begin(), collapsedAt.begin() + long(level),
                                 [](bool c) { return c; });
        if (row.group) collapsedAt[level] = !row.expanded;
    }
    return rows;
}

std::vector<std::vector<std::string>> BandedGrid::ExpandedNodes() const {
    // The set hands out its paths sorted and without duplicates.
    return {expanded_.begin(), expanded_.end()};
}

void BandedGrid::SetExpandedNodes(const std::vector<std::vector<std::string>>& nodes) {
    // Duplicate paths collapse into one; paths that match no current group are kept and take
    // effect if that group appears later.
    expanded_ = {nodes.begin(), nodes.end()};
}

void BandedGrid::ExpandAll() {
    // Rows() lists hidden headers too, so nested groups under collapsed parents are expanded as
    // well.
    for (const ShownRow& row : Rows())
        if (row.group) expanded_.insert(row.path);
}

void BandedGrid::SetExpanded(const std::vector<std::string>& groupPath, bool expanded) {
    if (expanded)
        expanded_.insert(groupPath);
    else
        expanded_.erase(groupPath);
}

std::string BandedGrid::Post(RowId row, const std::string& field, FieldValue value) {
    // The table's check runs before the record is touched, so a refused value leaves the table and
    // its current record as they were.
    if (auto refusal = table_.Check(field, value); !refusal.empty()) return refusal;
    // The record is made current before the edit, set and post steps, which act on the current
    // record.
    table_.SetCurrent(row);
    table_.Edit();
    table_.Set(field, std::move(value));
    table_.Post();
    return {};
}

std::string BandedGrid::Write(RowId row, const GridColumn& column, const std::string& typed) {
    switch (table_.TypeOf(column.field)) {
        case FieldType::Text:
            return Post(row, column.field, typed);
        case FieldType::Integer: {
            // An empty text clears an integer field instead of being refused.
            if (typed.empty()) return Post(row, column.field, std::monostate{});
            std::int64_t number = 0;
            const auto [end, error] =
                std::from_chars(typed.data(), typed.data() + typed.size(), number);
            // The whole text must be consumed: "12a" is refused, and so is "+5", since from_chars
            // takes no leading plus; a number beyond the 64-bit range also sets an error.
            if (error != std::errc{} || end != typed.data() + typed.size())
                return "'" + typed + "' is not a whole number";
            return Post(row, column.field, number);
        }
        case FieldType::Boolean:
            // The words are matched in any letter case, so "true" and "FALSE" are accepted.
            if (platform::SameText(typed, "True")) return Post(row, column.field, true);
            if (platform::SameText(typed, "False")) return Post(row, column.field, false);
            return "'" + typed + "' is neither True nor False";
        // Data fields fall through to the refusal below.
        case FieldType::Data:
            break;
    }
    return "column " + column.caption + " cannot be typed into";
}

std::string BandedGrid::WriteCheck(RowId row, const GridColumn& column, bool on) {
    // Check boxes can only write boolean fields.
    if (table_.TypeOf(column.field) != FieldType::Boolean)
        return "column " + column.caption + " holds no boolean field";
    return Post(row, column.field, on);
}

}  // namespace ui
