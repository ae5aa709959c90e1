#pragma once
// Page bounds in the HTML output's space, whose y runs down the page: top above bottom.

#include <utility>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "core/content/elements/matrix_helpers.h"

namespace Converter::HtmlConverter {

inline Math::Rectangle ToOutput(const Math::Rectangle& rect, const Math::Matrix& transform) {
  Math::Rectangle mapped = Core::TransformBounds(transform, rect);
  if (mapped.top > mapped.bottom) std::swap(mapped.top, mapped.bottom);
  return mapped;
}

}  // namespace Converter::HtmlConverter
