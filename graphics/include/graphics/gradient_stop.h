#pragma once
// One stop of a gradient: a position (0 at the start, 1 at the end) and its colour.

#include "graphics/color.h"

namespace Graphics {

struct GradientStop {
  float position;
  Color color;
};

}  // namespace Graphics
