/*
 * Owns nodes through each parent's child list, with top nodes in top_, and reaches them by id
 * through byId_, whose raw pointers are kept in step on add and clear. Rows lays out every node
 * depth-first, with siblings ordered by Sort; expansion is saved and restored as key paths from
 * the top.
 */
#include "ui/TreeList.h"

#include <functional>
#include <set>
#include <stdexcept>

namespace ui {

const CellValue& TreeNode::Value(const std::string& column) const {
    static const CellValue empty;
    auto it = values_.find(column);
    return it == values_.end() ? empty : it->second;
}

TreeNode& TreeList::AddNode(TreeNode* parent, std::string key) {
    if (parent && !byId_.contains(parent->Id()))
        throw std::invalid_argument("parent node is not in " + Name());
    auto& siblings = parent ? parent->children_ : top_;
    // Ids only grow, Clear included, so no row id is ever reused.
    siblings.push_back(std::unique_ptr<TreeNode>(new TreeNode(std::move(key), nextId_++, parent)));
    byId_[siblings.back()->Id()] = siblings.back().get();
    return *siblings.back();
}

void TreeList::Clear() {
    // Freeing the top nodes frees all nodes beneath them, so the id map is emptied to drop its
    // pointers.
    top_.clear();
    byId_.clear();
}

TreeNode& TreeList::Node(RowId id) const {
    auto it = byId_.find(id);
    if (it == byId_.end())
        throw std::out_of_range("no node " + std::to_string(id) + " in " + Name());
    return *it->second;
}

TreeNode* TreeList::FindNode(const std::string& key) const {
    // The map runs in id order, so among duplicate keys the earliest-added node is found.
    for (const auto& [id, node] : byId_)
        if (node->Key() == key) return node;
    return nullptr;
}

CellValue TreeList::Value(RowId row, const GridColumn& column) const {
    return Node(row).Value(column.name);
}

void TreeList::Lay(const std::vector<std::unique_ptr<TreeNode>>& nodes, bool hidden,
                   std::vector<ShownRow>& rows) const {
    std::vector<RowId> ids;
    for (const auto& node : nodes) ids.push_back(node->Id());
    Sort(ids);
    for (RowId id : ids) {
        const TreeNode& node = Node(id);
        ShownRow row;
        row.id = id;
        row.level = node.Level();
        row.hidden = hidden;
        // A leaf never counts as expanded, though its flag starts true.
        row.expanded = !node.Children().empty() && node.Expanded();
        rows.push_back(row);
        // Under a collapsed node every descendant is still laid out, marked hidden.
        Lay(node.Children(), hidden || !node.Expanded(), rows);
    }
}

std::vector<ShownRow> TreeList::Rows() const {
    std::vector<ShownRow> rows;
    Lay(top_, false, rows);
    return rows;
}

std::vector<std::string> TreeList::PathOf(const TreeNode& node) {
    std::vector<std::string> path =
        node.Parent() ? PathOf(*node.Parent()) : std::vector<std::string>{};
    path.push_back(node.Key());
    return path;
}

std::vector<std::vector<std::string>> TreeList::ExpandedNodes() const {
    std::vector<std::vector<std::string>> nodes;
    for (const ShownRow& row : Rows())
        if (row.expanded) nodes.push_back(PathOf(Node(row.id)));
    return nodes;
}

void TreeList::SetExpandedNodes(const std::vector<std::vector<std::string>>& nodes) {
    const std::set<std::vector<std::string>> expanded(nodes.begin(), nodes.end());
    for (const auto& [id, node] : byId_)
        if (!node->Children().empty()) node->SetExpanded(expanded.contains(PathOf(*node)));
}

void TreeList::ExpandAll() {
    for (const auto& [id, node] : byId_) node->SetExpanded(true);
}

std::string TreeList::Write(RowId row, const GridColumn& column, const std::string& typed) {
    // Stored as typed; nothing is refused.
    Node(row).SetValue(column.name, typed);
    return {};
}

std::string TreeList::WriteCheck(RowId row, const GridColumn& column, bool on) {
    Node(row).SetValue(column.name, on);
    return {};
}

}  // namespace ui
