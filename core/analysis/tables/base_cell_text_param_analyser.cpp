/*
 * Supplies the geometric and rotation checks that concrete analysers build on. Block bounds are
 * turned back by the converter's angle and compared as vertical ranges, while rotation is checked
 * on the blocks' own angles.
 */
#include "core/analysis/tables/base_cell_text_param_analyser.h"

#include <algorithm>
#include <utility>

#include "common/math/matrix.h"

namespace Core {

bool BaseCellTextParamAnalyser::HasSeparateLines(const std::vector<TextBlock*>& blocks) const {
  Math::Matrix upright;
  upright.Rotate(-static_cast<float>(angle), false);
  // (bottom, top) of each band kept so far.
  std::vector<std::pair<float, float>> bands;
  bands.reserve(blocks.size());
  for (const TextBlock* block : blocks) {
    Math::Rectangle bound = block->GetOutline().GetBound();
    upright.TransformRectangle(bound);
    // Turning can swap the two edges, so they are put in order before comparing.
    const float bottom = std::min(bound.bottom, bound.top);
    const float top = std::max(bound.bottom, bound.top);
    for (const auto& [keptBottom, keptTop] : bands) {
      // Bands 10 to 20 and 20 to 30 share 20 and so fail.
      if (!(bottom > keptTop || top < keptBottom)) return false;
    }
    bands.emplace_back(bottom, top);
  }
  return true;
}

bool BaseCellTextParamAnalyser::AllAtAngle(const std::vector<TextBlock*>& blocks) const {
  if (blocks.size() < 2) return true;
  return std::all_of(blocks.begin(), blocks.end(), [this](const TextBlock* block) { return TurnOf(*block) == 0; });
}

}  // namespace Core
