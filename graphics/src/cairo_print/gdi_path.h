#pragma once
// The sink that turns a geometry into the current path of a cairo context, with the geometry's
// fill rule. Every fill and clip of the print back end goes through it.

#include <memory>

#include "cairo_print/cairo_objects.h"
#include "graphics/geometry_sink.h"
#include "graphics/matrix.h"

namespace Graphics {

class Geometry;

class GdiPath : public GeometrySink {
 public:
  explicit GdiPath(cairo_t* context) : context_(context) {}

  void SetFillRule(FillRule::Enum rule) override;
  void BeginFigure(const Point<float>& start) override;
  // An open figure is filled as if closed, which cairo does by itself.
  void EndFigure() override {}
  void EndFigureClose() override;
  void LineTo(const Point<float>& point) override;
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;

 private:
  cairo_t* context_;
};

// Replaces the context's path by the geometry mapped through `transform` (device pixels), and its
// fill rule by the geometry's.
void BuildCairoPath(cairo_t* context, const Geometry& geometry, const Matrix& transform);

}  // namespace Graphics
