#pragma once
// The rows of the action list editor: the top-level actions of an action tree, one flat row each,
// titled with the translated name of the action's kind. Enter or a double click on a web page's
// or a script's row edits its address or script; a reorder drag moves an action before or after
// another. GUI thread only.

#include <functional>
#include <memory>
#include <string>

#include "core/document/actions/pdf_action_tree.h"
#include "main/controls/trees/tree_view_controller.h"

class ActionTreeController : public TreeViewController {
 public:
  using Node = Core::PDFActionTree::Node;

  // `changed` runs after an activated row, whatever was edited (may be empty).
  ActionTreeController(std::shared_ptr<Core::PDFActionTree> tree, TreeView* treeView, std::function<void()> changed);

  // The title of an action kind in the interface language ("" for kind 0).
  static std::wstring KindTitle(std::int32_t kind);

  void LoadImages() override {}
  bool IsEmpty() override { return !tree_ || tree_->IsEmpty(); }
  void Activate() override;
  TreeItem GetParent(TreeItem) override { return nullptr; }
  TreeItem GetFirst() override { return tree_ ? tree_->GetFirst() : nullptr; }
  TreeItem GetPrevVisible(TreeItem item) override { return GetPrevSibling(item); }
  TreeItem GetNextVisible(TreeItem item) override { return GetNextSibling(item); }
  TreeItem GetPrevSibling(TreeItem item) override { return item ? NodeOf(item)->GetPrev() : nullptr; }
  TreeItem GetNextSibling(TreeItem item) override { return item ? NodeOf(item)->GetNext() : nullptr; }
  // Actions below a top-level one are not shown.
  TreeItem GetFirstChild(TreeItem item) override { return item ? nullptr : GetFirst(); }
  TreeItem GetLastChild(TreeItem item) override;
  bool HasChildren(TreeItem) override { return false; }
  int GetLevel(TreeItem item) override { return item ? 0 : -1; }
  const Graphics::SmartBitmap* GetImage(TreeItem) override { return nullptr; }
  std::wstring GetText(TreeItem item) override;
  std::uint32_t GetTextColor(TreeItem) override { return 0xFF000000u; }
  bool IsExpanded(TreeItem) override { return true; }
  void Expand(TreeItem) override {}
  void Collapse(TreeItem) override {}
  bool CanMoveTo(TreeItem target, TreeItem dragged, int) override { return target != dragged; }
  void MoveTo(TreeItem target, TreeItem dragged, int position) override;

  static Node* NodeOf(TreeItem item) { return static_cast<Node*>(item); }

 protected:
  TreeView* GetTreeView() const override { return treeView_; }

 private:
  std::shared_ptr<Core::PDFActionTree> tree_;
  TreeView* treeView_;
  std::function<void()> changed_;
};
