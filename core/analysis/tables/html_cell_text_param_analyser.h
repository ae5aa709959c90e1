#pragma once
// The HTML output's answers: it lays all text out freely, so cells keep none of it and every set of
// blocks is acceptable.

#include "core/analysis/tables/base_cell_text_param_analyser.h"

namespace Core {

class HtmlCellTextParamAnalyser : public BaseCellTextParamAnalyser {
 public:
  void SeparateBlocks(std::vector<TextBlock>& /*blocks*/, std::vector<TextBlock>& /*rejected*/) const override {}
  bool KeepsTextInCells() const override { return false; }
  bool HasUniformRotation(const std::vector<TextBlock*>& /*blocks*/) const override { return true; }
  bool HasSeparateLines(const std::vector<TextBlock*>& /*blocks*/) const override { return true; }
};

}  // namespace Core
