#include "core/page/rulers/horizontal_ruler.h"

#include <algorithm>
#include <cmath>

#include "common/math/round.h"
#include "core/fonts/system/glyph_text.h"
#include "core/page/rulers/hairline.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"

namespace Core {

Math::Point HorizontalRuler::GetSize() const {
  return Math::Point(static_cast<float>(length_), static_cast<float>(kThickness));
}

Math::Rectangle HorizontalRuler::GetPageBand() const {
  const float start = static_cast<float>(bandStart_);
  return Math::Rectangle(start, kBandInset, start + std::fabs(pageEnd_ - pageStart_), kBandInset + kBandHeight);
}

Math::Point HorizontalRuler::GetPageBandSize() const {
  return Math::Point(std::fabs(pageEnd_ - pageStart_), kBandHeight);
}

void HorizontalRuler::DrawScale(const std::shared_ptr<Graphics::RenderTarget>& target) {
  Ruler::DrawScale(target);
  Step step;
  if (!GetScaleStep(step)) return;
  Graphics::RenderTarget& canvas = *target;
  Graphics::RenderStateGuard state(target);
  float t = origin_;
  float x = origin_ - static_cast<float>(kThickness);
  float v = 0.0f;
  // The steps only grow, so past the page's far edge nothing more is drawn.
  while (originEnd_ >= t && t <= pageEnd_) {
    if (t > 0.0f) {
      const float xr = static_cast<float>(Math::Round(x)) + 0.5f;
      const std::wstring label = FormatLabel(v);
      if (!label.empty() && face_) {
        const Graphics::Rect<float> box = MeasureGlyphText(canvas, face_, kLabelSize, label);
        const Graphics::Matrix saved = canvas.GetTransform();
        // Centred on its tick, but clear of the corner box at the ruler's start: the ink begins
        // `bearing` after the pen (the box is measured in device space), and the glyphs may
        // snap by up to a pixel.
        const float bearing = box.left - saved.e;
        const float left = std::max(xr - box.GetWidth() / 2.0f - 0.5f, 1.0f - bearing);
        canvas.TranslateTransform(left, kBandInset - 1.5f);
        DrawGlyphText(canvas, Black(), face_, kLabelSize, label);
        canvas.SetTransform(saved);
      }
      DrawHairline(canvas, {xr, 4.0f}, {xr, 6.0f}, Black());
      DrawHairline(canvas, {xr, 16.0f}, {xr, 19.0f}, Black());
    }
    x += step.pixels;
    t += step.pixels;
    v += step.value;
  }
}

void HorizontalRuler::DrawDimension(const std::shared_ptr<Graphics::RenderTarget>& target) {
  Graphics::RenderTarget& canvas = *target;
  const Math::Rectangle band = GetPageBand();
  const float cy = (band.top + band.bottom) / 2.0f;
  const float w = std::fabs(pageEnd_ - pageStart_);
  const std::wstring label = DimensionLabel();
  const Graphics::Rect<float> box = MeasureGlyphText(canvas, face_, kDimensionSize, label);
  const float tw = box.right - box.left;
  const float b = (w - tw) / 2.0f;
  const float a = (w + tw) / 2.0f;
  Graphics::RenderStateGuard state(target);
  DrawArrow(canvas, Math::Point(b - 1.0f, cy), Math::Point(0.0f, cy), kArrowSize);
  DrawArrow(canvas, Math::Point(a - 1.0f, cy), Math::Point(w, cy), kArrowSize);
  // The label's ink centred on the arrows' line, inside the strip.
  const float inkMiddle = (box.top + box.bottom) / 2.0f - canvas.GetTransform().f;
  canvas.TranslateTransform(b, cy - inkMiddle);
  DrawGlyphText(canvas, Black(), face_, kDimensionSize, label);
}

}  // namespace Core
