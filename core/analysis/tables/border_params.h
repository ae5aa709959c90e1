#pragma once
// One side of a cell border as drawn: whether it shows, its colour (0xRRGGBB) and its width in
// page units.

namespace Core {

struct BorderParams {
  bool visible = false;
  int colour = 0;
  float width = 0;
};

// Two sides look the same when both are hidden, or when they agree in every field.
inline bool LookTheSame(const BorderParams& a, const BorderParams& b) {
  if (!a.visible && !b.visible) return true;
  return a.visible == b.visible && a.colour == b.colour && a.width == b.width;
}

}  // namespace Core
