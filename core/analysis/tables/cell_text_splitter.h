#pragma once
// Places the text blocks that fell into one table cell. When the converter's analyser cannot take
// the blocks as one cell's text, the cell is cut along the gaps between them: into a row of
// sub-cells side by side where the blocks stand apart across the cell, else into a column of
// stacked sub-cells where they stand apart down it, and each sub-cell is treated the same way
// with the cut turned. What a cell can take is kept by lines, one block per horizontal band;
// everything else goes back to the caller's free text. Left, right and the bands are meant in the
// converter's upright frame (the page turned back by the analyser's angle).

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "core/analysis/tables/base_cell_text_param_analyser.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/item.h"
#include "core/textmodel/text_block.h"

namespace Core {

class CellTextSplitter {
 public:
  // Axis 0 cuts a cell into a row of sub-cells (blocks apart along x); 1 into a column (along y).
  static constexpr int kColumns = 0;
  static constexpr int kRows = 1;

  // `parent` holds `cell` among its children. The blocks are the caller's and are only copied:
  // into the cells that keep them, or onto the end of `rest`, which therefore must not hold them.
  CellTextSplitter(Cell& cell, Item& parent, std::vector<TextBlock*> blocks, std::vector<TextBlock>& rest,
                   std::shared_ptr<const BaseCellTextParamAnalyser> analyser);

  // Places the blocks, trying `axis` first. When the cell is cut, the row or column of its
  // sub-cells takes its place among the parent's children and is returned, and the splitter keeps
  // the cell itself alive until it goes; otherwise the result is empty.
  std::shared_ptr<Item> Process(int axis);

 private:
  // Blocks whose projections on one axis meet, kept in the caller's order, over [low, high].
  struct Group {
    float low = 0;
    float high = 0;
    std::vector<std::size_t> blocks;
  };
  // One cell still to place, with the blocks (indices into blocks_) that fell into it.
  struct Task {
    Cell* cell = nullptr;
    Item* parent = nullptr;
    std::vector<std::size_t> blocks;
    int axis = kColumns;
  };

  // [low, high] of the block's page bound turned into the upright frame, along x (axis 0) or y.
  std::pair<float, float> Project(const TextBlock& block, int axis) const;
  // The groups in ascending order of their low ends.
  std::vector<Group> GroupAlong(const std::vector<std::size_t>& blocks, int axis) const;
  // Keeps one block per horizontal band while the analyser accepts them; the others go to rest.
  void PlaceByLines(Cell& cell, const std::vector<std::size_t>& blocks);
  // Cuts the cell into one sub-cell per group and queues them; returns the item in its place.
  std::shared_ptr<Item> Cut(const Task& task, std::vector<Group>& groups, int axis, std::vector<Task>& pending);
  std::shared_ptr<Cell> MakeSubCell(const Cell& cell, const Math::Rectangle& upright, float low, float high,
                                    int axis) const;
  std::vector<TextBlock*> Pointers(const std::vector<std::size_t>& blocks) const;

  Cell& cell_;
  Item& parent_;
  std::vector<TextBlock*> blocks_;
  std::vector<TextBlock>& rest_;
  std::shared_ptr<const BaseCellTextParamAnalyser> analyser_;
  Math::Matrix upright_;
  Math::Matrix back_;
  std::shared_ptr<Item> replaced_;
};

}  // namespace Core
