#pragma once
// One fill of the print back end: the geometry becomes one cairo path in device pixels, the clip a
// cairo clip path, the brush a pattern (gdi_color_source.h), the blend mode a cairo operator. A
// fill under a soft mask is first drawn by the software back end into an image over the fill's
// device bounds, against transparency, and that image is then filled through the same path. A
// direct paint (a layer's picture) under a soft mask is painted through the mask's coverage,
// drawn the same way with an opaque white brush. A fill whose only mask is a bitmap's alpha is
// handed to cairo as a mask at the bitmap's own resolution instead, one surface per bitmap.

#include <memory>

#include "cairo_print/gdi_color_source.h"
#include "cairo_print/gdi_drawing_state.h"
#include "cairo_print/gdi_font_faces.h"
#include "cairo_print/gdi_surface_cache.h"
#include "graphics/glyph_run.h"
#include "graphics/rect.h"

namespace Graphics {

struct GdiPipeLine {
  cairo_t* context = nullptr;
  Rect<int> area;
  Matrix transform;
  const GdiDrawingState* state = nullptr;
  std::shared_ptr<Geometry> geometry;
  std::shared_ptr<GdiColorSource> colorSource;  // may be empty: nothing is drawn
  // Used in place of a colour source when it has a pattern (a layer's picture and opacity).
  GdiPaint directPaint;
  // Replaces what lies under the fill's shape instead of compositing onto it: a fill inside a
  // knockout group, which composites against the group's start alone.
  bool knockout = false;
  // The start of a non-isolated knockout group: each fill is composited with it, not with what the
  // group holds. Empty for an isolated group, whose start is transparent.
  CairoPattern knockoutBackdrop;
  // The paint takes the place of what lies under it in proportion to its coverage, opacity and
  // masks: the picture of a non-isolated layer, which already holds its backdrop.
  bool interpolate = false;
  // The pass's mask surfaces; without it each fill makes its own.
  GdiSurfaceCache* surfaces = nullptr;
  // Glyphs shown in place of filling the geometry (their outline), in `fontFace`; never with a
  // mask or in a knockout group.
  const GlyphRun* glyphs = nullptr;
  CairoFontFace fontFace;

  void Run();

 private:
  // Replaces the colour source by the masked fill drawn offscreen over `bounds`.
  void RenderMaskedFill(const Rect<float>& bounds);
  // The fill of `brush` drawn by the software back end through the clip and masks over `bounds`,
  // as a colour source placed on the device.
  std::shared_ptr<GdiColorSource> RenderOffscreen(const Rect<float>& bounds, const std::shared_ptr<Brush>& brush);
  // The shape mask as a cairo mask pattern in device pixels, where it is a bitmap's alpha (or its
  // complement) and the only mask; else empty, and the fill is drawn offscreen. `bare` is set when
  // the fill is the bitmap's own rectangle, which the mask bounds by itself.
  CairoPattern BitmapShapeMask(const Rect<float>& bounds, bool& bare) const;
  void PaintThroughMask(const GdiPaint& paint, const Rect<float>& bounds);
  // Shows the glyphs with the context's source and operator, each run of glyphs that share one
  // size and slant in one go, with its Unicode text.
  void ShowGlyphs() const;
};

cairo_operator_t CairoOperatorOf(BlendMode::Enum mode);

// Every entry finite.
bool IsFiniteMatrix(const Matrix& m);

}  // namespace Graphics
