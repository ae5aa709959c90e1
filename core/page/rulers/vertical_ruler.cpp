/*
 * Draws the upright ruler: the page band's geometry, the tick scale with numbers, and the arrowed
 * page dimension. Everything is laid out along y, and text is turned a quarter turn so that it
 * reads from bottom to top. The scale walks from the origin in steps supplied by the base class,
 * while the dimension is centred on the page's extent.
 */
#include "core/page/rulers/vertical_ruler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/math/round.h"
#include "core/fonts/system/glyph_text.h"
#include "core/page/rulers/hairline.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"

namespace Core {

namespace {

// With y pointing down, a negative quarter turn sends the text's advance towards smaller y and its
// own downward direction towards larger x.
constexpr float kUpwards = -std::numbers::pi_v<float> / 2.0f;

}  // namespace

Math::Point VerticalRuler::GetSize() const {
  return Math::Point(static_cast<float>(kThickness), static_cast<float>(length_));
}

Math::Rectangle VerticalRuler::GetPageBand() const {
  const float start = static_cast<float>(bandStart_);
  return Math::Rectangle(kBandInset, start, kBandInset + kBandHeight, start + std::fabs(pageEnd_ - pageStart_));
}

Math::Point VerticalRuler::GetPageBandSize() const {
  return Math::Point(kBandHeight, std::fabs(pageEnd_ - pageStart_));
}

void VerticalRuler::DrawScale(const std::shared_ptr<Graphics::RenderTarget>& target) {
  Ruler::DrawScale(target);
  Step step;
  // The loop below advances by the step alone, so a missing step has to end the drawing here.
  if (!GetScaleStep(step)) return;
  Graphics::RenderTarget& canvas = *target;
  Graphics::RenderStateGuard state(target);
  float t = origin_;
  float y = origin_ - static_cast<float>(kThickness);
  float v = 0.0f;
  // Ticks at or before the view's edge are skipped but still counted, which keeps the numbers
  // right when scrolled: origin -50 with steps of 24 pixels and 0.25 first draws at t 22, y -1, v
  // 0.75.
  while (originEnd_ >= t && t <= pageEnd_) {
    if (t > 0.0f) {
      // The half pixel puts the line on the middle of a pixel row.
      const float yr = static_cast<float>(Math::Round(y)) + 0.5f;
      const std::wstring label = FormatLabel(v);
      if (!label.empty() && face_) {
        const Graphics::Rect<float> box = MeasureGlyphText(canvas, face_, kLabelSize, label);
        const Graphics::Matrix saved = canvas.GetTransform();
        // The label runs upwards from here, its ink ending `reach` above the pen (the box is
        // measured unturned, in device space): clear of the corner box, less a pixel's snap.
        const float reach = box.right - saved.e;
        const float bottom = std::max(yr + box.GetWidth() / 2.0f + 0.5f, reach + 1.0f);
        canvas.TranslateTransform(kBandInset - 1.5f, bottom);
        canvas.RotateTransform(kUpwards);
        DrawGlyphText(canvas, Black(), face_, kLabelSize, label);
        // Undone for each label, or the ticks and later labels would inherit the turn.
        canvas.SetTransform(saved);
      }
      DrawHairline(canvas, {4.0f, yr}, {6.0f, yr}, Black());
      DrawHairline(canvas, {16.0f, yr}, {19.0f, yr}, Black());
    }
    y += step.pixels;
    t += step.pixels;
    v += step.value;
  }
}

void VerticalRuler::DrawDimension(const std::shared_ptr<Graphics::RenderTarget>& target) {
  Graphics::RenderTarget& canvas = *target;
  const Math::Rectangle band = GetPageBand();
  const float cx = (band.left + band.right) / 2.0f;
  const float h = std::fabs(pageEnd_ - pageStart_);
  const std::wstring label = DimensionLabel();
  const Graphics::Rect<float> box = MeasureGlyphText(canvas, face_, kDimensionSize, label);
  const float tw = box.right - box.left;
  // The label's two ends: a height of 360 and a text width of 60 give 150 and 210.
  const float b = (h - tw) / 2.0f;
  const float a = (h + tw) / 2.0f;
  Graphics::RenderStateGuard state(target);
  DrawArrow(canvas, Math::Point(cx, b - 1.0f), Math::Point(cx, 0.0f), kArrowSize);
  DrawArrow(canvas, Math::Point(cx, a - 1.0f), Math::Point(cx, h), kArrowSize);
  // Turned upwards, the label's ink centred on the arrows' line, inside the strip.
  const float inkMiddle = (box.top + box.bottom) / 2.0f - canvas.GetTransform().f;
  canvas.TranslateTransform(cx - inkMiddle, a);
  canvas.RotateTransform(kUpwards);
  DrawGlyphText(canvas, Black(), face_, kDimensionSize, label);
}

}  // namespace Core
