#include "cairo_print/gdi_glyph_recorder.h"

#include <cmath>

#include "base/new_shared.h"
#include "cairo_print/cairo_library.h"
#include "cairo_print/gdi_bitmap.h"
#include "cairo_print/gdi_pipe_line.h"
#include "graphics/bitmap_brush.h"
#include "graphics/glyph_drawings.h"
#include "graphics/render_target.h"

namespace Graphics {

namespace {

// The public face of the recorder, for the caller's drawing.
class GlyphRecordingTarget : public RenderTarget {
 public:
  explicit GlyphRecordingTarget(std::shared_ptr<GdiGlyphRecorder> recorder) : RenderTarget(std::move(recorder)) {}
};

// An image mask's coverage as cairo's alpha: the image's own, or its complement where set samples
// mask the fill out.
CairoSurface MaskSurface(const std::shared_ptr<BitmapSource>& bitmap, bool inverse) {
  if (inverse) return GdiBitmap::InverseAlphaOf(bitmap);
  const std::shared_ptr<GdiBitmap> source = GdiBitmap::FromSource(bitmap);
  return source ? source->GetCairoSurface() : CairoSurface();
}

}  // namespace

GdiGlyphRecorder::GdiGlyphRecorder() : states_(1) {}

Size<int> GdiGlyphRecorder::GetSize() {
  constexpr int kExtent = 1 << 16;
  return Size<int>(kExtent, kExtent);
}

void GdiGlyphRecorder::PushState() { states_.push_back(states_.back()); }

void GdiGlyphRecorder::PopState() {
  const std::size_t floor = layers_.empty() ? 1 : layers_.back() + 1;
  if (states_.size() > floor) states_.pop_back();
}

void GdiGlyphRecorder::BeginLayer(const LayerParameters&) {
  // A layer's opacity and compositing are more than a shape.
  glyph_.kept = false;
  layers_.push_back(states_.size());
  states_.push_back(states_.back());
}

void GdiGlyphRecorder::EndLayer() {
  if (layers_.empty()) return;
  states_.resize(layers_.back());
  layers_.pop_back();
}

void GdiGlyphRecorder::Clear(const Color&) { glyph_.kept = false; }

void GdiGlyphRecorder::SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum) {
  if (brush) states_.back().masked = true;
}

void GdiGlyphRecorder::SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (!brush) return;
  State& state = states_.back();
  const bool alpha = type == SoftMaskType::Alpha || type == SoftMaskType::InverseAlpha;
  const Matrix placement = brush->GetTransform();
  const float determinant = placement.GetDeterminant();
  if (!alpha || brush->GetType() != Brush::Type::Bitmap || !IsFiniteMatrix(placement) || determinant == 0.0f ||
      !std::isfinite(determinant)) {
    state.masked = true;
    return;
  }
  const auto& bitmapBrush = static_cast<const BitmapBrush&>(*brush);
  const CairoSurface surface =
      bitmapBrush.GetBitmap() ? MaskSurface(bitmapBrush.GetBitmap(), type == SoftMaskType::InverseAlpha) : nullptr;
  if (!surface) {
    state.masked = true;
    return;
  }
  CairoPattern pattern = AdoptPattern(Cairo().cairo_pattern_create_for_surface(surface.get()));
  // The brush's transform, as set, maps the image's pixels to the target's space: glyph space.
  const cairo_matrix_t matrix = ToCairoMatrix(placement.GetInverse());
  Cairo().cairo_pattern_set_matrix(pattern.get(), &matrix);
  state.shapeMask = std::move(pattern);
  state.masked = false;
}

void GdiGlyphRecorder::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  if (!geometry) return;
  if (mode != CombineMode::Intersect) {
    glyph_.kept = false;
    return;
  }
  states_.back().clips.push_back({std::move(geometry), states_.back().transform});
}

void GdiGlyphRecorder::FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) {
  if (!geometry || !brush || geometry->IsEmpty()) return;
  const State& state = states_.back();
  // An image painted in its own colours, or a fill through a mask a shape cannot carry.
  if (state.masked || (brush->GetType() == Brush::Type::Bitmap && !state.shapeMask) ||
      !IsFiniteMatrix(state.transform)) {
    glyph_.kept = false;
    return;
  }
  glyph_.shapes.push_back({std::move(geometry), state.transform, state.clips, state.shapeMask});
}

GdiDrawnGlyph RecordGlyph(std::uint32_t index, GlyphDrawings& drawings) {
  auto recorder = NewShared<GdiGlyphRecorder>();
  const auto target = std::make_shared<GlyphRecordingTarget>(recorder);
  target->BeginPaint();
  drawings.DrawGlyph(index, target);
  target->EndPaint();
  return recorder->TakeGlyph();
}

}  // namespace Graphics
