#include "main/controls/trees/tree_view_controller.h"

#include "main/controls/trees/tree_view.h"

namespace Controls {

TreeItem TreeViewController::GetPrevVisible(TreeItem item) {
  if (!item) return nullptr;
  TreeItem prev = GetPrevSibling(item);
  if (!prev) return GetParent(item);
  while (IsExpanded(prev) && HasChildren(prev)) prev = GetLastChild(prev);
  return prev;
}

TreeItem TreeViewController::GetNextVisible(TreeItem item) {
  if (!item) return nullptr;
  if (IsExpanded(item) && HasChildren(item)) return GetFirstChild(item);
  for (TreeItem at = item; at; at = GetParent(at)) {
    if (TreeItem next = GetNextSibling(at)) return next;
  }
  return nullptr;
}

int TreeViewController::GetVisibleCount() {
  int count = 0;
  for (TreeItem item = GetFirst(); item; item = GetNextVisible(item)) ++count;
  return count;
}

int TreeViewController::GetLevel(TreeItem item) {
  int level = 0;
  for (TreeItem parent = GetParent(item); parent; parent = GetParent(parent)) ++level;
  return level;
}

std::shared_ptr<const TreeFont> TreeViewController::GetFont(TreeItem) {
  TreeView* view = GetTreeView();
  return view ? view->GetFont() : std::make_shared<TreeFont>();
}

std::uint32_t TreeViewController::GetTextColor(TreeItem) {
  TreeView* view = GetTreeView();
  return view ? view->GetTextColor() : 0xFF000000;
}

bool TreeViewController::IsSelected(TreeItem item) {
  TreeView* view = GetTreeView();
  return view && item && view->GetSelectedItem() == item;
}

void TreeViewController::Toggle(TreeItem item) {
  if (IsExpanded(item)) {
    Collapse(item);
  } else {
    Expand(item);
  }
}

void TreeViewController::OnDoubleClick(const TreeHitInfo& hit) {
  if (hit.item && (hit.flags & TreeHit::OnItem) && HasChildren(hit.item)) Toggle(hit.item);
}

}  // namespace Controls
