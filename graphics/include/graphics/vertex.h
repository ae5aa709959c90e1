#pragma once
// A corner of a triangle-mesh gradient: a point and its colour.

#include "graphics/color.h"
#include "graphics/point.h"

namespace Graphics {

struct Vertex {
  Point<float> point;
  Color color;
};

}  // namespace Graphics
