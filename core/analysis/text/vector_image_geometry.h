#pragma once
// What the analysis of a vector image keeps of it, in page space: horizontal and vertical segments
// at least 1 unit long, filled rectangles larger than 1 unit both ways, points for pieces no larger
// than 1 unit, and the boxes of stroked lines larger than 3 units both ways.

#include <utility>
#include <vector>

#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Core {

struct VectorImageGeometry {
  std::vector<std::pair<Math::Point, Math::Point>> segments;
  std::vector<Math::Rectangle> fillRects;
  std::vector<Math::Point> points;
  std::vector<Math::Rectangle> strokeRects;
};

}  // namespace Core
