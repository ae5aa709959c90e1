#pragma once
// The rows of the action list editor: the top-level actions of an action tree, one flat row each,
// titled with the translated name of the action's kind. Enter or a double click on a web page's
// or a script's row edits its address or script; a reorder drag moves an action before or after
// another. GUI thread only.

#include <functional>
#include <memory>
#include <string>

#include "core/document/actions/pdf_action_tree.h"
#include "graphics/smart_bitmap.h"
#include "main/controls/trees/tree_view_controller.h"

namespace Dialogs {

class ActionTreeController : public Controls::TreeViewController {
 public:
  using Node = Core::PDFActionTree::Node;
  // Fills the picture every row shows (the command image kRowIcon); false leaves rows without one.
  using IconLoader = std::function<bool(Graphics::SmartBitmap& icon)>;
  static constexpr int kRowIcon = 7261;

  // `changed` runs after an activated row, whatever was edited (may be empty).
  ActionTreeController(std::shared_ptr<Core::PDFActionTree> tree, Controls::TreeView* treeView,
                       std::function<void()> changed, IconLoader loadIcon = {});

  // The title of an action kind in the interface language ("" for kind 0).
  static std::wstring KindTitle(std::int32_t kind);

  void LoadImages() override;
  bool IsEmpty() override { return !tree_ || tree_->IsEmpty(); }
  void Activate() override;
  Controls::TreeItem GetParent(Controls::TreeItem) override { return nullptr; }
  Controls::TreeItem GetFirst() override { return tree_ ? tree_->GetFirst() : nullptr; }
  Controls::TreeItem GetPrevVisible(Controls::TreeItem item) override { return GetPrevSibling(item); }
  Controls::TreeItem GetNextVisible(Controls::TreeItem item) override { return GetNextSibling(item); }
  Controls::TreeItem GetPrevSibling(Controls::TreeItem item) override {
    return item ? NodeOf(item)->GetPrev() : nullptr;
  }
  Controls::TreeItem GetNextSibling(Controls::TreeItem item) override {
    return item ? NodeOf(item)->GetNext() : nullptr;
  }
  // Actions below a top-level one are not shown.
  Controls::TreeItem GetFirstChild(Controls::TreeItem item) override { return item ? nullptr : GetFirst(); }
  Controls::TreeItem GetLastChild(Controls::TreeItem item) override;
  bool HasChildren(Controls::TreeItem) override { return false; }
  int GetLevel(Controls::TreeItem item) override { return item ? 0 : -1; }
  const Graphics::SmartBitmap* GetImage(Controls::TreeItem) override { return icon_.IsEmpty() ? nullptr : &icon_; }
  std::wstring GetText(Controls::TreeItem item) override;
  std::uint32_t GetTextColor(Controls::TreeItem) override { return 0xFF000000u; }
  bool IsExpanded(Controls::TreeItem) override { return true; }
  void Expand(Controls::TreeItem) override {}
  void Collapse(Controls::TreeItem) override {}
  bool CanMoveTo(Controls::TreeItem target, Controls::TreeItem dragged, int) override { return target != dragged; }
  void MoveTo(Controls::TreeItem target, Controls::TreeItem dragged, int position) override;

  static Node* NodeOf(Controls::TreeItem item) { return static_cast<Node*>(item); }

 protected:
  Controls::TreeView* GetTreeView() const override { return treeView_; }

 private:
  std::shared_ptr<Core::PDFActionTree> tree_;
  Controls::TreeView* treeView_;
  std::function<void()> changed_;
  IconLoader loadIcon_;
  Graphics::SmartBitmap icon_;
};

}  // namespace Dialogs
