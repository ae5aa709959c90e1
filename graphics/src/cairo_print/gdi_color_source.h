#pragma once
// What one brush becomes for one fill of the print back end: a cairo pattern in device pixels and
// the alpha it is painted with. Solid brushes are colours; bitmap brushes are image patterns with
// their extend modes; gradients are rendered by the software back end into a texture over the
// fill's device bounds (so they print as the screen shows them) and placed as an image pattern.
// Pattern brushes have no colour source: the print back end does not draw them.

#include <memory>

#include "cairo_print/cairo_objects.h"
#include "graphics/brush.h"
#include "graphics/enumerations.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"

namespace Graphics {

struct GdiPaint {
  CairoPattern pattern;  // empty: the fill paints nothing
  double alpha = 1.0;  // painted with cairo_paint_with_alpha when below 1
};

class GdiColorSource {
 public:
  GdiColorSource(std::shared_ptr<Brush> brush, const Matrix& origin) : brush_(std::move(brush)), origin_(origin) {}
  GdiColorSource(const GdiColorSource&) = delete;
  GdiColorSource& operator=(const GdiColorSource&) = delete;
  virtual ~GdiColorSource() = default;

  const std::shared_ptr<Brush>& GetBrush() const { return brush_; }
  // `bounds` are the fill's device bounds (null when unknown); only gradients use them. The first
  // call makes the paint, later calls return it.
  GdiPaint GetPaint(const Rect<float>* bounds);

 protected:
  // The brush's transform followed by the inverse of the brush-origin transform.
  Matrix BrushToDevice() const;
  virtual GdiPaint CreatePaint(const Rect<float>* bounds) = 0;

 private:
  std::shared_ptr<Brush> brush_;
  Matrix origin_;
  bool made_ = false;
  GdiPaint paint_;
};

// Chosen by the brush's type; empty for a pattern brush. Other brush and gradient types raise
// "Not implemented".
std::shared_ptr<GdiColorSource> CreateGdiColorSource(const std::shared_ptr<Brush>& brush, const Matrix& origin);

// The cairo extend of a bitmap brush's two extend modes (cairo has one for both directions).
cairo_extend_t CairoExtendOf(ExtendMode::Enum x, ExtendMode::Enum y);
cairo_filter_t CairoFilterOf(InterpolationMode::Enum mode);

}  // namespace Graphics
