#pragma once
// A clip that is a rectangle along the axes, as fills apply it without a mask: its coverage as its
// mask would hold it, the mask's first pixel at buffer pixel (left, top); every pixel outside the
// mask has none.

#include <cstdint>

#include "geometry/rectangle_coverage.h"
#include "graphics/rect.h"

namespace Graphics {

struct SwRectangleClip {
  RectangleCoverage coverage;
  std::int32_t left = 0;
  std::int32_t top = 0;

  std::uint8_t ValueAt(std::int32_t x, std::int32_t y) const {
    return RectangleCoverage::Value(coverage.RowSamples(y - top), coverage.ColumnSamples(x - left));
  }
  // Buffer pixels with any coverage; empty when there are none.
  Rect<int> GetArea() const {
    const Rect<int> area = coverage.GetArea();
    return Rect<int>(area.left + left, area.top + top, area.right + left, area.bottom + top);
  }
};

}  // namespace Graphics
