/*
 * Passes each query down to the children in insertion order and lets their overrides supply the
 * cells and text, so an item with no children contributes its own element ids at most.
 */
#include "core/analysis/tables/item.h"

#include <algorithm>

namespace Core {

std::shared_ptr<Item> Item::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

void Item::CollectCellRects(std::vector<Math::Rectangle>& rects) const {
  for (const auto& child : children_) child->CollectCellRects(rects);
}

void Item::CollectElementIds(ElementIds& ids, bool nested) const {
  ids.insert(elementIds_.begin(), elementIds_.end());
  for (const auto& child : children_) child->CollectElementIds(ids, nested);
}

void Item::CollectCells(std::vector<Cell*>& cells) {
  for (const auto& child : children_) child->CollectCells(cells);
}

void Item::CollectCellsAgain(std::vector<Cell*>& cells) {
  for (const auto& child : children_) child->CollectCellsAgain(cells);
}

// Stops at the first child that has text; false when there are no children.
bool Item::HasText() const {
  return std::any_of(children_.begin(), children_.end(), [](const auto& child) { return child->HasText(); });
}

// Children are told that this item is their parent, so the argument received is not read at this
// level.
void Item::CollectCellParents(CellParents& cells, Item* /*parent*/) {
  for (const auto& child : children_) child->CollectCellParents(cells, this);
}

}  // namespace Core
