#pragma once
// The word-processing output's answers: a cell keeps upright or quarter-turned text only (a cell's
// text direction turns by quarter turns), the blocks of one cell must all lie at the page's
// rotation, and a table has at most 63 columns.

#include "core/analysis/tables/base_cell_text_param_analyser.h"

namespace Core {

class WordCellTextParamAnalyser : public BaseCellTextParamAnalyser {
 public:
  void SeparateBlocks(std::vector<TextBlock>& blocks, std::vector<TextBlock>& rejected) const override;
  bool HasColumnLimit() const override { return true; }
  int GetMaxColumns() const override { return 63; }
  bool HasUniformRotation(const std::vector<TextBlock*>& blocks) const override { return AllAtAngle(blocks); }
};

}  // namespace Core
