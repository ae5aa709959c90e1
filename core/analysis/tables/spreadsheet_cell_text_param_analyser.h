#pragma once
// The spreadsheet output's answers: a cell keeps text turned by at most a quarter turn either way
// against the page (a cell's text orientation spans -90 to 90 degrees), and the blocks of one cell
// must all lie at the page's rotation.

#include "core/analysis/tables/base_cell_text_param_analyser.h"

namespace Core {

class SpreadsheetCellTextParamAnalyser : public BaseCellTextParamAnalyser {
 public:
  void SeparateBlocks(std::vector<TextBlock>& blocks, std::vector<TextBlock>& rejected) const override {
    MoveOut(blocks, rejected, [this](const TextBlock& block) {
      const float turn = TurnOf(block);
      return !block.IsMirrored() && turn >= -90 && turn <= 90;
    });
  }
  bool HasUniformRotation(const std::vector<TextBlock*>& blocks) const override { return AllAtAngle(blocks); }
};

}  // namespace Core
