/*
 * Grows a box around the points added; the first point sets all four limits, so no starting
 * extremes are needed.
 */
#include "geometry/bound_calculator.h"

namespace Graphics {

void BoundCalculator::Add(const Point<float>& p) {
  if (empty_) {
    minX_ = maxX_ = p.x;
    minY_ = maxY_ = p.y;
    empty_ = false;
    return;
  }
  if (p.x < minX_) minX_ = p.x;
  if (p.y < minY_) minY_ = p.y;
  if (p.x > maxX_) maxX_ = p.x;
  if (p.y > maxY_) maxY_ = p.y;
}

}  // namespace Graphics
