/*
 * Chooses separate up and down steps for a size, so the boundary sizes 10 and 72 can differ by
 * direction, then adds or subtracts and clamps.
 */
#include "core/text/actions/next_font_size.h"

namespace Core {

float NextFontSize(float size, bool increase) {
  double up = 0;
  double down = 0;
  if (size < 10.0f) {
    up = down = 1;
  } else if (size == 10.0f) {
    up = 2;
    down = 1;
  } else if (size < 72.0f) {
    up = down = 2;
  } else if (size == 72.0f) {
    up = 10;
    down = 2;
  } else {
    up = down = 10;
  }
  const float next = static_cast<float>(increase ? static_cast<double>(size) + up : static_cast<double>(size) - down);
  // 1.5 going down gives 0.5, which comes back as 1.
  return next <= 1.0f ? 1.0f : next;
}

}  // namespace Core
