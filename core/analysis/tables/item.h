#pragma once
// A node of the table model: a table holds rows or columns, those hold cells, and a cell holds its
// text blocks and nested tables. Every item has its area in page space, its children in insertion
// order and the identifiers of the drawings whose lines run along its outline. The collecting
// operations walk the tree; cells answer them for themselves.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "common/math/rectangle.h"
#include "core/analysis/tables/element_id.h"

namespace Core {

class Cell;

class Item {
 public:
  using Children = std::vector<std::shared_ptr<Item>>;
  // Each cell with the item that holds it.
  using CellParents = std::vector<std::pair<Cell*, Item*>>;

  explicit Item(const Math::Rectangle& rect) : rect_(rect) {}
  virtual ~Item() = default;
  Item(const Item&) = delete;
  Item& operator=(const Item&) = delete;

  const Math::Rectangle& GetRect() const { return rect_; }
  void SetRect(const Math::Rectangle& rect) { rect_ = rect; }

  Children& GetChildren() { return children_; }
  const Children& GetChildren() const { return children_; }
  std::size_t GetChildCount() const { return children_.size(); }
  // An empty pointer for an index at or past the count.
  std::shared_ptr<Item> GetChild(std::size_t index) const;
  void AddChild(std::shared_ptr<Item> child) { children_.push_back(std::move(child)); }

  ElementIds& GetElementIds() { return elementIds_; }
  const ElementIds& GetElementIds() const { return elementIds_; }
  void MergeElementIds(const Item& other) { elementIds_.insert(other.elementIds_.begin(), other.elementIds_.end()); }

  // Appends the rectangle of every cell below, each followed by those of its nested items.
  virtual void CollectCellRects(std::vector<Math::Rectangle>& rects) const;
  // Own identifiers, then the children's; `nested` also descends into the items nested in cells.
  virtual void CollectElementIds(ElementIds& ids, bool nested) const;
  // Every cell below, in tree order (nested items are not entered).
  virtual void CollectCells(std::vector<Cell*>& cells);
  virtual void CollectCellsAgain(std::vector<Cell*>& cells);
  // Whether any cell below holds text.
  virtual bool HasText() const;
  // Every cell below with its parent; `parent` is the item that holds this one.
  virtual void CollectCellParents(CellParents& cells, Item* parent);

 private:
  Math::Rectangle rect_;
  Children children_;
  ElementIds elementIds_;
};

}  // namespace Core
