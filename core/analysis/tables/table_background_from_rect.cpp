/*
 * Tests a cell against one rectangle, growing a copy so that the stored rectangle keeps its size.
 */
#include "core/analysis/tables/table_background_from_rect.h"

namespace Core {

bool TableBackgroundFromRect::Covers(const Math::Rectangle& cell, float tolerance) const {
  Math::Rectangle grown = rect;
  grown.left -= tolerance;
  grown.top += tolerance;
  return grown.Contains(cell);
}

}  // namespace Core
