#pragma once
// Gives one table cell the text blocks that fell into it, once the page's text is shared out: the
// blocks the converter's analyser lets the cell hold stay in it or in the sub-cells it is cut
// into, the others join the page's free text.

#include <memory>
#include <vector>

#include "core/analysis/tables/cell_text_splitter.h"

namespace Core {

class CellTextPlacer {
 public:
  // `freeText` receives copies and must not hold the blocks.
  CellTextPlacer(Cell& cell, Item& parent, std::vector<TextBlock*> blocks, std::vector<TextBlock>& freeText,
                 std::shared_ptr<const BaseCellTextParamAnalyser> analyser)
      : splitter_(cell, parent, std::move(blocks), freeText, std::move(analyser)) {}

  // Run once. When the cell was cut, returns the row or column that took its place in the parent
  // (a caller that kept a pointer to the cell must read the cells below that item instead; the
  // cell itself lives as long as the placer). Otherwise returns an empty pointer.
  std::shared_ptr<Item> Run() { return splitter_.Process(CellTextSplitter::kColumns); }

 private:
  CellTextSplitter splitter_;
};

}  // namespace Core
