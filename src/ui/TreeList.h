// A banded tree list: nodes with a text (or check value) per column and the owner's data,
// nested in levels, with check columns, multi-selection, sorting among siblings, and
// expanding and collapsing.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/BandedView.h"

namespace ui {

class TreeList;

class TreeNode {
  public:
    const std::string& Key() const { return key_; }
    RowId Id() const { return id_; }
    TreeNode* Parent() const { return parent_; }
    int Level() const { return parent_ ? parent_->Level() + 1 : 0; }
    const std::vector<std::unique_ptr<TreeNode>>& Children() const { return children_; }
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }

    // Cells by column name.
    const CellValue& Value(const std::string& column) const;
    void SetValue(const std::string& column, CellValue value) { values_[column] = value; }
    std::string Text(const std::string& column) const { return CellText(Value(column)); }

    // Whatever the owner hangs on the node (a sub-part number, a host object's pointer);
    // never freed by the list.
    std::any data;

  private:
    friend class TreeList;
    TreeNode(std::string key, RowId id, TreeNode* parent)
        : key_(std::move(key)), id_(id), parent_(parent) {}

    std::string key_;
    RowId id_;
    TreeNode* parent_;
    bool expanded_ = true;
    std::map<std::string, CellValue> values_;
    std::vector<std::unique_ptr<TreeNode>> children_;
};

class TreeList : public BandedView {
  public:
    using BandedView::BandedView;

    // A node under parent (nullptr: at the top), named by key in actions and snapshots.
    TreeNode& AddNode(TreeNode* parent, std::string key);
    // Removes every node.
    void Clear();
    const std::vector<std::unique_ptr<TreeNode>>& TopNodes() const { return top_; }
    TreeNode& Node(RowId id) const;  // throws std::out_of_range
    TreeNode* FindNode(const std::string& key) const;

    std::vector<std::vector<std::string>> ExpandedNodes() const override;
    void SetExpandedNodes(const std::vector<std::vector<std::string>>& nodes) override;
    void ExpandAll() override;

    std::vector<ShownRow> Rows() const override;
    std::string Key(RowId row) const override { return Node(row).Key(); }
    CellValue Value(RowId row, const GridColumn& column) const override;

  protected:
    const char* KindName() const override { return "tree"; }
    std::string Write(RowId row, const GridColumn& column, const std::string& typed) override;
    std::string WriteCheck(RowId row, const GridColumn& column, bool on) override;

  private:
    void Lay(const std::vector<std::unique_ptr<TreeNode>>& nodes, bool hidden,
             std::vector<ShownRow>& rows) const;
    static std::vector<std::string> PathOf(const TreeNode& node);

    std::vector<std::unique_ptr<TreeNode>> top_;
    std::map<RowId, TreeNode*> byId_;
    RowId nextId_ = 1;
};

}  // namespace ui
