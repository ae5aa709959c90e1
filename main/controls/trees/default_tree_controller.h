#pragma once
// A tree controller over a tree of node values that carry their own image, text and open state:
// the base of controllers whose rows the owner builds itself (the search pane's).

#include <memory>
#include <string>

#include "core/document/tree/tree.h"
#include "main/controls/trees/tree_view_controller.h"

// The value of a row: its image and text, and whether it is open (closed when made).
namespace Controls {

class TreeNodeData {
 public:
  virtual ~TreeNodeData() = default;
  virtual const Graphics::SmartBitmap* GetImage() const = 0;
  virtual std::wstring GetText() const = 0;
  virtual bool IsExpanded() const { return expanded_; }
  virtual void Expand() { expanded_ = true; }
  virtual void Collapse() { expanded_ = false; }

 private:
  bool expanded_ = false;
};

class DefaultTreeController : public TreeViewController {
 public:
  using NodeTree = Core::Tree<std::shared_ptr<TreeNodeData>>;
  using Node = NodeTree::Node;

  // Serves `tree` (not owned) in `treeView` and hands itself to the view. The controller must
  // already be held by a shared pointer.
  void Attach(NodeTree* tree, TreeView* treeView);

  bool IsEmpty() override;
  TreeItem GetParent(TreeItem item) override;
  TreeItem GetFirst() override;
  TreeItem GetPrevSibling(TreeItem item) override;
  TreeItem GetNextSibling(TreeItem item) override;
  TreeItem GetFirstChild(TreeItem item) override;
  TreeItem GetLastChild(TreeItem item) override;
  bool HasChildren(TreeItem item) override;
  const Graphics::SmartBitmap* GetImage(TreeItem item) override;
  std::wstring GetText(TreeItem item) override;
  bool IsExpanded(TreeItem item) override;
  void Expand(TreeItem item) override;
  void Collapse(TreeItem item) override;

 protected:
  TreeView* GetTreeView() const override { return treeView_; }
  static Node* NodeOf(TreeItem item) { return static_cast<Node*>(item); }
  // The item's value; null for none.
  static TreeNodeData* DataOf(TreeItem item);

  NodeTree* tree_ = nullptr;
  TreeView* treeView_ = nullptr;
};

}  // namespace Controls
