/*
 * Strokes a guide as one line in coordinates that begin at the guide itself: the matrix passed in
 * has to carry its place, since the stored position is not read here.
 */
#include "core/page/rulers/guide.h"

#include <memory>

#include "core/page/rulers/hairline.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

void Guide::Draw(Graphics::RenderTarget& target, const Graphics::Matrix& matrix) {
  const Graphics::Matrix saved = target.GetTransform();
  target.SetTransform(matrix);
  changed_ = false;
  const std::shared_ptr<Graphics::Brush> brush(new Graphics::SolidBrush(kColor));
  const float length = static_cast<float>(length_);
  // Half a pixel in from the edge, a line one pixel wide covers exactly the row or column from 0
  // to 1.
  const Graphics::Point<float> from =
      orientation_ == kHorizontal ? Graphics::Point<float>(0.0f, 0.5f) : Graphics::Point<float>(0.5f, 0.0f);
  const Graphics::Point<float> to =
      orientation_ == kHorizontal ? Graphics::Point<float>(length, 0.5f) : Graphics::Point<float>(0.5f, length);
  if (placed_) {
    DrawHairline(target, from, to, brush);
  } else {
    Graphics::StrokeParameters dashed;
    dashed.dashes = {3.0f, 3.0f};
    target.StrokeLine(from, to, brush, 0.0f, dashed);
  }
  target.SetTransform(saved);
}

}  // namespace Core
