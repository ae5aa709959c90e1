/*
 * Works out the turn, scale and offset that put a page on its sheet. The turn is settled first,
 * since the scale and the centring use the sheet as turned.
 */
#include "main/print/print_placement.h"

#include <algorithm>
#include <cmath>

#include "common/math/matrix.h"

namespace Printing {

PrintPlacement PrintPlacement::Compute(const Math::Point& page, float unit, int rotation, const Math::Point& sheet,
                                       bool autoRotate, bool fit) {
  PrintPlacement placement;
  float pw = sheet.x, ph = sheet.y;
  const float w = page.x, h = page.y;
  // A page that lies across the sheet is turned to lie along it.
  if (autoRotate && ((ph > pw) != (h > w))) {
    placement.angle = -90;
    std::swap(pw, ph);
  }
  placement.sheet = Math::Point(pw, ph);
  // The tighter side decides: a 4200 x 5940 page on a 2100 x 2970 sheet gets 0.5. An empty page
  // keeps scale 1, avoiding a division by zero.
  if (fit && w > 0 && h > 0) placement.scale = std::min(pw / w, ph / h);
  const float s = placement.scale;
  float ox = 0, oy = 0;
  if (autoRotate && unit > 0) {
    // Centred; user space runs upwards.
    ox = (pw - w * s) * 0.5f / s / unit;
    oy = -((ph - h * s) * 0.5f / s / unit);
  }
  if (placement.angle == -90 && unit > 0) oy = (w - h) / unit - oy;
  Math::Point offset(ox, oy);
  Math::Matrix turn;
  turn.Rotate(static_cast<float>(rotation), true);
  turn.TransformPoint(offset);
  placement.offset = offset;
  return placement;
}

}  // namespace Printing
