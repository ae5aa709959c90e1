/*
 * Answers a tree view's questions from a tree of nodes, where a row's handle is the node pointer
 * itself. The root is never shown: its children are the top rows, and a null item stands for the
 * root level when children are asked for. Opening or closing a row changes the node's value and
 * then redraws the view.
 */
#include "main/controls/trees/default_tree_controller.h"

#include "main/controls/trees/tree_view.h"

namespace Controls {

void DefaultTreeController::Attach(NodeTree* tree, TreeView* treeView) {
  tree_ = tree;
  treeView_ = treeView;
  // Comes after both pointers are set, so the view can already ask for rows while it takes the
  // controller.
  if (treeView_) treeView_->SetController(shared_from_this());
}

// Gives null for no item and also for a node whose value is null, so callers test a single result.
TreeNodeData* DefaultTreeController::DataOf(TreeItem item) { return item ? NodeOf(item)->GetValue().get() : nullptr; }

bool DefaultTreeController::IsEmpty() { return !tree_ || !tree_->GetRoot()->GetFirstChild(); }

TreeItem DefaultTreeController::GetParent(TreeItem item) {
  if (!item || !tree_) return nullptr;
  Node* parent = NodeOf(item)->GetParent();
  // A top row reports no parent, which keeps the root from reaching the view as a row.
  return parent == tree_->GetRoot() ? nullptr : parent;
}

TreeItem DefaultTreeController::GetFirst() { return tree_ ? tree_->GetRoot()->GetFirstChild() : nullptr; }

TreeItem DefaultTreeController::GetPrevSibling(TreeItem item) { return item ? NodeOf(item)->GetPrev() : nullptr; }

TreeItem DefaultTreeController::GetNextSibling(TreeItem item) { return item ? NodeOf(item)->GetNext() : nullptr; }

TreeItem DefaultTreeController::GetFirstChild(TreeItem item) {
  if (item) return NodeOf(item)->GetFirstChild();
  return tree_ ? tree_->GetRoot()->GetFirstChild() : nullptr;
}

TreeItem DefaultTreeController::GetLastChild(TreeItem item) {
  if (item) return NodeOf(item)->GetLastChild();
  return tree_ ? tree_->GetRoot()->GetLastChild() : nullptr;
}

bool DefaultTreeController::HasChildren(TreeItem item) { return item && NodeOf(item)->GetFirstChild(); }

const Graphics::SmartBitmap* DefaultTreeController::GetImage(TreeItem item) {
  const TreeNodeData* data = DataOf(item);
  return data ? data->GetImage() : nullptr;
}

std::wstring DefaultTreeController::GetText(TreeItem item) {
  const TreeNodeData* data = DataOf(item);
  return data ? data->GetText() : std::wstring();
}

bool DefaultTreeController::IsExpanded(TreeItem item) {
  const TreeNodeData* data = tree_ ? DataOf(item) : nullptr;
  return data && data->IsExpanded();
}

void DefaultTreeController::Expand(TreeItem item) {
  if (TreeNodeData* data = DataOf(item)) data->Expand();
  if (treeView_) treeView_->Redraw();
}

void DefaultTreeController::Collapse(TreeItem item) {
  if (TreeNodeData* data = DataOf(item)) data->Collapse();
  if (treeView_) treeView_->Redraw();
}

}  // namespace Controls
