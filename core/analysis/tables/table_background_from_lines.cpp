/*
 * Decides whether a cell lies within a filled path by cutting the path away from the cell and
 * checking that nothing is left.
 */
#include "core/analysis/tables/table_background_from_lines.h"

#include <algorithm>

#include "graphics/geometry.h"

namespace Core {

bool TableBackgroundFromLines::Covers(const Math::Rectangle& cell, float /*tolerance*/) const {
  // The corners are sorted first, so a cell whose top is the smaller y gives the same rectangle as
  // one stored the other way round.
  const float left = std::min(cell.left, cell.right);
  const float right = std::max(cell.left, cell.right);
  const float bottom = std::min(cell.top, cell.bottom);
  const float top = std::max(cell.top, cell.bottom);
  Graphics::Geometry rectangle;
  rectangle.Rectangle(Graphics::Rect<float>(left, bottom, right, top));
  auto outside = std::make_shared<Graphics::Geometry>();
  rectangle.Combine(geometry, Graphics::Matrix(), Graphics::CombineMode::Exclude, 1.0f, outside);
  return outside->IsEmpty();
}

}  // namespace Core
