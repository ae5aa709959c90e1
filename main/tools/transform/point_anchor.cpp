#include "main/tools/transform/point_anchor.h"

namespace Tools {

int PointAnchor::Press(const Math::Point& point, const Math::Matrix& view, float angle) {
  const int hit = HitTest(point, view, angle);
  if (hit != kNoHit) SetPressed(true);
  rotating_ = hit == kRotateCursor;
  return hit;
}

}  // namespace Tools
