#pragma once
// Where the view scrolls to after a block step: the middle of the block's frame on the page.

#include "common/math/point.h"
#include "core/textmodel/text_block.h"

namespace Core {

inline Math::Point BlockCentre(const TextBlock& block) {
  return block.ToPage(Math::Tetragon(block.GetBoundingRect())).GetCenter();
}

}  // namespace Core
