#pragma once
// What a TreeView shows and every change it makes, supplied by its owner: the tree holds only
// view state (top row, selection, drag and edit state, scroll positions) and asks the controller
// for everything else. An item is an opaque handle that only the controller interprets; null
// means none. GUI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "common/math/integer_polygon.h"
#include "common/math/win_rect.h"

namespace Graphics {
class SmartBitmap;
}

namespace TreeHit {
inline constexpr unsigned Above = 0x1, Below = 0x2, Right = 0x4, Left = 0x8, Nowhere = 0x10;
inline constexpr unsigned OnIndent = 0x20, OnButton = 0x40, OnImage = 0x80, OnLabel = 0x100;
inline constexpr unsigned RightOfLabel = 0x200;
// On the item itself: its image or its text.
inline constexpr unsigned OnItem = OnImage | OnLabel;
}  // namespace TreeHit
namespace TreeMove {
inline constexpr int Before = 0, After = 1, Into = 2;
}

namespace Controls {

class TreeView;

using TreeItem = void*;

// The font of a row: a face name, a size in pixels, a weight (400 regular, 700 bold) and slant.
struct TreeFont {
  std::wstring face;
  float size = 12.0f;
  int weight = 400;
  bool italic = false;
  bool operator==(const TreeFont&) const = default;
};

// Where a point of the tree's client area lies.
// namespace TreeHit

struct TreeHitInfo {
  TreeItem item = nullptr;
  unsigned flags = 0;
  Math::RECT rect{};  // the item's row, client coordinates
};

// Positions of a move drop.

class TreeViewController : public std::enable_shared_from_this<TreeViewController> {
 public:
  virtual ~TreeViewController() = default;

  // (Re)loads the images GetImage hands out.
  virtual void LoadImages() = 0;
  // No row at all.
  virtual bool IsEmpty() = 0;
  // Acts on the selected item (Enter, or a click through OnClick).
  virtual void Activate() = 0;
  // Null for a top-level item and for null.
  virtual TreeItem GetParent(TreeItem item) = 0;
  virtual TreeItem GetFirst() = 0;
  // The row above: the previous sibling, descended through last children while expanded; without
  // a previous sibling the parent.
  virtual TreeItem GetPrevVisible(TreeItem item);
  // The row below: the first child of an expanded item, else the next sibling of the item or of
  // its nearest ancestor that has one.
  virtual TreeItem GetNextVisible(TreeItem item);
  // Rows from GetFirst through GetNextVisible.
  virtual int GetVisibleCount();
  virtual TreeItem GetPrevSibling(TreeItem item) = 0;
  virtual TreeItem GetNextSibling(TreeItem item) = 0;
  // Null for none; for null the first or last top-level item.
  virtual TreeItem GetFirstChild(TreeItem item) = 0;
  virtual TreeItem GetLastChild(TreeItem item) = 0;
  virtual bool HasChildren(TreeItem item) = 0;
  // 0 for a top-level item.
  virtual int GetLevel(TreeItem item);
  // Drawn before the text; null or empty for none.
  virtual const Graphics::SmartBitmap* GetImage(TreeItem item) = 0;
  virtual std::wstring GetText(TreeItem item) = 0;
  // The tree's font by default.
  virtual std::shared_ptr<const TreeFont> GetFont(TreeItem item);
  // 0xAARRGGBB; the tree's text colour by default.
  virtual std::uint32_t GetTextColor(TreeItem item);
  // Drawn highlighted: the tree's selection by default.
  virtual bool IsSelected(TreeItem item);
  virtual bool IsExpanded(TreeItem item) = 0;
  virtual void Expand(TreeItem item) = 0;
  virtual void Collapse(TreeItem item) = 0;
  virtual void Toggle(TreeItem item);
  virtual void OnSelectionChanged(TreeItem /*previous*/) {}
  // The left button went up on the selection without a drag.
  virtual void OnClick(TreeItem /*item*/) {}
  // Toggles an item with children when the double click hit its image or text.
  virtual void OnDoubleClick(const TreeHitInfo& hit);
  virtual void OnContextMenu(Math::IntegerPoint /*client*/) {}
  // In-place editing ended with a text that differs from GetText.
  virtual void OnRename(TreeItem /*item*/, const std::wstring& /*text*/) {}
  virtual bool CanDropOn(TreeItem /*target*/, TreeItem /*dragged*/) { return false; }
  virtual bool CanMoveTo(TreeItem /*target*/, TreeItem /*dragged*/, int /*position*/) { return false; }
  virtual void DropOn(TreeItem /*target*/, TreeItem /*dragged*/) {}
  virtual void MoveTo(TreeItem /*target*/, TreeItem /*dragged*/, int /*position*/) {}
  // F2 may start in-place editing.
  virtual bool CanRename() { return false; }

 protected:
  // The tree the controller serves, for the defaults above; null before one is attached.
  virtual TreeView* GetTreeView() const = 0;
};

}  // namespace Controls
