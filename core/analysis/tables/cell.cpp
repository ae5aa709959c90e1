/*
 * Implements the leaf end of the table tree's collecting calls: a cell adds itself, its rectangle
 * or its ids to the caller's list. Rectangles always go on into nested tables, and ids do so on
 * request.
 */
#include "core/analysis/tables/cell.h"

#include <utility>

namespace Core {

Cell::Cell(const Math::Rectangle& rect, const ElementIds& elementIds, std::shared_ptr<CellBorder> border,
           const CellBackground& background)
    : Item(rect), border_(std::move(border)), background_(background) {
  GetElementIds() = elementIds;
}

Math::Rectangle Cell::GetTextBound() const {
  if (textBlocks_.empty()) return Math::Rectangle();
  // The first block seeds the union, so a default rectangle never enters it.
  Math::Rectangle bound = textBlocks_.front().GetOutline().GetBound();
  for (std::size_t i = 1; i < textBlocks_.size(); ++i) bound.Union(textBlocks_[i].GetOutline().GetBound());
  return bound;
}

void Cell::CollectCellRects(std::vector<Math::Rectangle>& rects) const {
  rects.push_back(GetRect());
  for (const auto& item : nested_) item->CollectCellRects(rects);
}

void Cell::CollectElementIds(ElementIds& ids, bool nested) const {
  Item::CollectElementIds(ids, false);
  if (!nested) return;
  for (const auto& item : nested_) item->CollectElementIds(ids, true);
}

// Stops at this cell: cells of nested tables are not added.
void Cell::CollectCells(std::vector<Cell*>& cells) { cells.push_back(this); }

void Cell::CollectCellsAgain(std::vector<Cell*>& cells) { cells.push_back(this); }

void Cell::CollectCellParents(CellParents& cells, Item* parent) { cells.emplace_back(this, parent); }

}  // namespace Core
