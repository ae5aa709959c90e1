#pragma once
// The narrowing of a phrase group's ink rectangle: a tenth of the width off each side, a tenth of
// the height off the top and the bottom (width and height taken as absolute differences).

#include "common/math/rectangle.h"

namespace Core {

inline void ShrinkRectWidth(Math::Rectangle& rect) {
  const double width = rect.right > rect.left ? rect.right - rect.left : rect.left - rect.right;
  rect.left = static_cast<float>(rect.left + 0.1 * width);
  rect.right = static_cast<float>(rect.right - 0.1 * width);
}

inline void ShrinkRectHeight(Math::Rectangle& rect) {
  const double height = rect.top > rect.bottom ? rect.top - rect.bottom : rect.bottom - rect.top;
  rect.top = static_cast<float>(rect.top - 0.1 * height);
  rect.bottom = static_cast<float>(rect.bottom + 0.1 * height);
}

}  // namespace Core
