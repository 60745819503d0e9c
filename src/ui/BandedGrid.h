// A banded grid bound to an in-memory table: one row per record the table's filter accepts,
// sorted on several columns, grouped by one or more columns under expandable group rows, and
// edited in place into the table.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/BandedView.h"
#include "ui/MemTable.h"

namespace ui {

class BandedGrid : public BandedView {
  public:
    // The table is the owner's and outlives the grid.
    BandedGrid(std::string name, MemTable& table);

    MemTable& Table() { return table_; }
    // How rows are named in actions and snapshots: a key field's text, or a function.
    void SetKeyField(std::string field);
    void SetKeyFunction(std::function<std::string(RecordId)> key);

    bool CanGroup() const override { return true; }
    std::vector<std::vector<std::string>> ExpandedNodes() const override;
    void SetExpandedNodes(const std::vector<std::vector<std::string>>& nodes) override;
    void ExpandAll() override;
    void SetExpanded(const std::vector<std::string>& groupPath, bool expanded);

    std::vector<ShownRow> Rows() const override;
    std::string Key(RowId row) const override;
    CellValue Value(RowId row, const GridColumn& column) const override;

  protected:
    const char* KindName() const override { return "grid"; }
    std::string Write(RowId row, const GridColumn& column, const std::string& typed) override;
    std::string WriteCheck(RowId row, const GridColumn& column, bool on) override;

  private:
    std::string Post(RowId row, const std::string& field, FieldValue value);

    MemTable& table_;
    std::string keyField_;
    std::function<std::string(RecordId)> keyFunction_;
    std::set<std::vector<std::string>> expanded_;
};

}  // namespace ui
