#include "cairo_print/gdi_path.h"

#include "cairo_print/cairo_library.h"
#include "graphics/geometry.h"

namespace Graphics {

void GdiPath::SetFillRule(FillRule::Enum rule) {
  if (rule == FillRule::NonZero) Cairo().cairo_set_fill_rule(context_, CAIRO_FILL_RULE_WINDING);
  if (rule == FillRule::EvenOdd) Cairo().cairo_set_fill_rule(context_, CAIRO_FILL_RULE_EVEN_ODD);
}

void GdiPath::BeginFigure(const Point<float>& start) {
  Cairo().cairo_new_sub_path(context_);
  Cairo().cairo_move_to(context_, start.x, start.y);
}

void GdiPath::EndFigureClose() { Cairo().cairo_close_path(context_); }

void GdiPath::LineTo(const Point<float>& point) { Cairo().cairo_line_to(context_, point.x, point.y); }

void GdiPath::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  Cairo().cairo_curve_to(context_, control1.x, control1.y, control2.x, control2.y, end.x, end.y);
}

void BuildCairoPath(cairo_t* context, const Geometry& geometry, const Matrix& transform) {
  Cairo().cairo_new_path(context);
  Cairo().cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  auto sink = std::make_shared<GdiPath>(context);
  if (transform.IsIdentity()) {
    geometry.SendToSink(sink);
  } else {
    geometry.Transform(transform, sink);
  }
}

}  // namespace Graphics
