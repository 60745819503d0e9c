// What the banded grid and the banded tree list have in common: bands and columns, the sort
// order, selection and focus, incremental search, the owner's drawing and editing hooks, and
// the person's actions and the snapshot (docs/forms.md, "Grids, tables and tree lists").
// A subclass supplies the rows as shown and reads and writes their cells.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ui/Control.h"
#include "ui/GridColumn.h"

namespace ui {

// A data row: the grid's record id, the tree list's node id. Stable while the row exists.
using RowId = std::uint64_t;

using CellValue = std::variant<std::monostate, std::string, std::int64_t, bool>;
// As a cell shows it: whole numbers in decimal, "True"/"False", nothing for empty.
std::string CellText(const CellValue& value);

// One line of the control as laid out now, after filter, sort, grouping and expansion.
struct ShownRow {
    bool group = false;
    RowId id = 0;                   // data rows
    std::vector<std::string> path;  // group rows: the group texts from the outermost one
    std::string caption;            // group rows: "Pin Group: 3"
    int level = -1;                 // depth; -1 in a flat grid
    bool expanded = false;          // group rows, and tree nodes with children
    bool hidden = false;            // under a collapsed group or node
};

// What the owner may change when a cell is drawn.
struct CellDraw {
    RowId row;
    const GridColumn& column;
    std::uint32_t colour;   // background; starts as the column's (or the control's) colour
    bool disabled = false;  // drawn greyed
    bool blank = false;     // a plain area: no text, no check box
    // An image of the host's shared image list drawn at the cell's right edge; -1 for none.
    int icon = -1;
};

struct SortKey {
    std::string column;  // column name
    bool descending = false;
    bool operator==(const SortKey&) const = default;
};

enum class SortDirection { None, Ascending, Descending };

class BandedView : public Control {
  public:
    using Control::Control;

    // ---- Bands and columns ----
    int AddBand(std::string caption, bool visible = true);
    GridBand& Band(int index);
    const GridBand& Band(int index) const;
    int BandCount() const { return static_cast<int>(bands_.size()); }
    // Appends a column; the reference stays valid for the control's life.
    GridColumn& AddColumn(GridColumn column);
    GridColumn& Column(const std::string& name);  // throws std::out_of_range
    const GridColumn* FindColumn(const std::string& name) const;
    // A shown column by its header caption, as the person names it.
    const GridColumn* ColumnByCaption(const std::string& caption) const;
    std::vector<GridColumn*> Columns() const;  // in column order
    // Visible, in a visible band.
    bool Shown(const GridColumn& column) const;
    // Background of the cells of columns without a colour of their own.
    std::uint32_t Colour() const { return colour_; }
    void SetColour(std::uint32_t colour) { colour_ = colour; }

    // ---- Layout state (also what the grid-layout helper saves and restores) ----
    std::vector<SortKey> SortOrder() const { return sort_; }
    void SetSortOrder(std::vector<SortKey> order);  // unknown columns throw
    SortDirection SortOf(const GridColumn& column) const;
    std::vector<std::string> ColumnOrder() const;  // every column's name
    // The named columns first, in that order; the others keep theirs behind them.
    void SetColumnOrder(const std::vector<std::string>& names);
    virtual bool CanGroup() const { return false; }
    std::vector<std::string> Grouping() const { return grouping_; }
    void SetGrouping(std::vector<std::string> columns);
    // Grids: expanded group paths; tree lists: the key paths of expanded nodes.
    virtual std::vector<std::vector<std::string>> ExpandedNodes() const = 0;
    virtual void SetExpandedNodes(const std::vector<std::vector<std::string>>& nodes) = 0;
    virtual void ExpandAll() = 0;
    int TopRow() const;  // index into the shown lines
    void SetTopRow(int row) { topRow_ = row; }
    bool AutoWidth() const { return autoWidth_; }
    void SetAutoWidth(bool on) { autoWidth_ = on; }

    // ---- Rows ----
    virtual std::vector<ShownRow> Rows() const = 0;
    virtual std::string Key(RowId row) const = 0;
    virtual CellValue Value(RowId row, const GridColumn& column) const = 0;
    // A data row by key, hidden ones included.
    std::optional<RowId> FindRow(const std::string& key) const;

    // ---- Selection and focus ----
    // In the order selected; rows that went away are left out.
    std::vector<RowId> SelectedRows() const;
    std::vector<std::string> SelectedKeys() const;
    bool IsSelected(RowId row) const;
    void SetSelection(std::vector<RowId> rows);
    void SelectAll();  // every data row not hidden, in shown order
    std::optional<RowId> FocusedRow() const;
    std::optional<std::string> FocusedKey() const;
    void SetFocusedRow(std::optional<RowId> row);
    // The column incremental search looks in; the first shown column unless set.
    void SetFocusedColumn(const std::string& name);
    const GridColumn* FocusedColumn() const;
    // Typing in the grid: focuses and selects the first shown row whose focused column's text
    // starts with the typed text (any letter case); false when none does.
    bool IncrementalSearch(const std::string& typed);

    // Types a value into a cell as the person would: the editing checks, the field's type and
    // size, the pick list. Empty when done, else the reason.
    std::string EditCell(RowId row, const GridColumn& column, const std::string& typed);
    std::string CheckCell(RowId row, const GridColumn& column, bool on);

    // ---- The owner's hooks ----
    std::function<void(CellDraw&)> onCustomDrawCell;
    // May this cell be edited (asked after the column's own editable switch)?
    std::function<bool(RowId, const GridColumn&)> onEditing;
    std::function<void(RowId, const GridColumn&)> onEdited;
    std::function<void()> onSelectionChanged;
    std::function<void()> onFocusChanged;
    std::function<void()> onGroupingChanged;
    std::function<void(RowId)> onDoubleClick;

    platform::Value Snapshot() const override;
    std::string Act(const Action& action) override;

  protected:
    virtual const char* KindName() const = 0;  // "grid", "tree"
    // Stores a typed text (already checked against the pick list) or a check value.
    virtual std::string Write(RowId row, const GridColumn& column, const std::string& typed) = 0;
    virtual std::string WriteCheck(RowId row, const GridColumn& column, bool on) = 0;
    // Stable sort by the sort order.
    void Sort(std::vector<RowId>& rows) const;

  private:
    std::string MayEdit(RowId row, const GridColumn& column) const;
    // The named data row, shown; sets refusal otherwise.
    std::optional<RowId> ShownRowByKey(const std::string& key, std::string& refusal) const;
    std::string ActSelect(const Action& action, bool focusOnly);
    std::string ActEdit(const Action& action);
    std::string ActCheck(const Action& action);
    std::string ActSort(const Action& action);
    std::string ActGroup(const Action& action);
    std::string ActDoubleClick(const Action& action);
    const GridColumn* ShownColumn(const std::string& caption, std::string& refusal) const;
    platform::Value RowSnapshot(const ShownRow& row,
                                const std::vector<const GridColumn*>& shown) const;

    std::vector<GridBand> bands_;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    std::uint32_t colour_ = 0xFFFFFF;
    std::vector<SortKey> sort_;
    std::vector<std::string> grouping_;
    std::vector<RowId> selection_;
    std::optional<RowId> focused_;
    std::string focusedColumn_;
    int topRow_ = 0;
    bool autoWidth_ = false;
};

}  // namespace ui
