#pragma once
// Boxes of the Word page, whose y runs down: top is the upper edge, the smaller value.

#include <utility>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/content/elements/matrix_helpers.h"

namespace Converter::WordConverter {

inline Math::Rectangle DownwardsBox(Math::Rectangle box) {
  if (box.top > box.bottom) std::swap(box.top, box.bottom);
  return box;
}

inline Math::Rectangle ToOutputBox(const Math::Rectangle& rect, const Math::Matrix& transform) {
  return DownwardsBox(Core::TransformBounds(transform, rect));
}

}  // namespace Converter::WordConverter
