/*
 * Draws a one-pixel line by filling a rectangle when the transform leaves directions and sizes
 * alone and the line is upright or level, and by a zero-width stroke otherwise.
 */
#include "core/page/rulers/hairline.h"

#include <algorithm>

#include "graphics/render_target.h"

namespace Core {

void DrawHairline(Graphics::RenderTarget& target, const Graphics::Point<float>& from, const Graphics::Point<float>& to,
                  const std::shared_ptr<Graphics::Brush>& brush) {
  const Graphics::Matrix m = target.GetTransform();
  const bool moves = m.a == 1.0f && m.b == 0.0f && m.c == 0.0f && m.d == 1.0f;
  if (moves && from.x == to.x) {
    // An x of 10.5 fills from 10 to 11; min and max let the two ends come in either order.
    target.FillRectangle(
        Graphics::Rect<float>(from.x - 0.5f, std::min(from.y, to.y), from.x + 0.5f, std::max(from.y, to.y)), brush);
  } else if (moves && from.y == to.y) {
    target.FillRectangle(
        Graphics::Rect<float>(std::min(from.x, to.x), from.y - 0.5f, std::max(from.x, to.x), from.y + 0.5f), brush);
  } else {
    target.StrokeLine(from, to, brush, 0.0f, Graphics::StrokeParameters());
  }
}

}  // namespace Core
