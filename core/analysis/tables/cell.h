#pragma once
// A table cell: its text blocks (held by value), the tables nested in it, its border (shared by
// the cells that use it, may be absent) and the background painted under it.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/analysis/tables/cell_border.h"
#include "core/analysis/tables/item.h"
#include "core/textmodel/text_block.h"

namespace Core {

// The table background under a cell: its colour (0xRRGGBB) and the ordinal of the drawing that
// paints it.
struct CellBackground {
  bool present = false;
  std::uint32_t colour = 0;
  std::int32_t ordinal = -1;
};

class Cell : public Item {
 public:
  Cell(const Math::Rectangle& rect, const ElementIds& elementIds, std::shared_ptr<CellBorder> border,
       const CellBackground& background);

  std::vector<TextBlock>& GetTextBlocks() { return textBlocks_; }
  const std::vector<TextBlock>& GetTextBlocks() const { return textBlocks_; }
  Children& GetNested() { return nested_; }
  const Children& GetNested() const { return nested_; }
  std::shared_ptr<CellBorder> GetBorder() const { return border_; }
  const CellBackground& GetBackground() const { return background_; }
  void SetBackground(const CellBackground& background) { background_ = background; }
  // The union of the bounds of the blocks' outlines on the page; the zero rectangle without text.
  Math::Rectangle GetTextBound() const;

  void CollectCellRects(std::vector<Math::Rectangle>& rects) const override;
  void CollectElementIds(ElementIds& ids, bool nested) const override;
  void CollectCells(std::vector<Cell*>& cells) override;
  void CollectCellsAgain(std::vector<Cell*>& cells) override;
  bool HasText() const override { return !textBlocks_.empty(); }
  void CollectCellParents(CellParents& cells, Item* parent) override;

 private:
  std::vector<TextBlock> textBlocks_;
  Children nested_;
  std::shared_ptr<CellBorder> border_;
  CellBackground background_;
};

}  // namespace Core
