/*
 * Tests text blocks for mirroring and an exact turn; one at 180 or 89.5 degrees fails just as a
 * mirrored one does.
 */
#include "core/analysis/tables/word_cell_text_param_analyser.h"

namespace Core {

void WordCellTextParamAnalyser::SeparateBlocks(std::vector<TextBlock>& blocks, std::vector<TextBlock>& rejected) const {
  MoveOut(blocks, rejected, [this](const TextBlock& block) {
    const float turn = TurnOf(block);
    return !block.IsMirrored() && (turn == 0 || turn == 90 || turn == -90 || turn == 270 || turn == -270);
  });
}

}  // namespace Core
