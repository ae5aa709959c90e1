#pragma once
// The stroker: the head of the chain dasher (only for a dash pattern) -> pen -> target. It sends
// the outline of the stroke to the target as closed polygons only, with no fill rule, in the
// units of the path it receives.

#include <memory>

#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"
#include "graphics/stroke_parameters.h"

namespace Graphics {

class Widener : public GraphicsBase, public GeometrySink {
 public:
  // A dash pattern that sums to zero (or to less than the tolerance) strokes solid.
  Widener(float tolerance, float width, const StrokeParameters& parameters, std::shared_ptr<GeometrySink> target);

  void SetFillRule(FillRule::Enum rule) override { head_->SetFillRule(rule); }
  void BeginFigure(const Point<float>& start) override { head_->BeginFigure(start); }
  void EndFigure() override { head_->EndFigure(); }
  void EndFigureClose() override { head_->EndFigureClose(); }
  void LineTo(const Point<float>& point) override { head_->LineTo(point); }
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override {
    head_->CurveTo(control1, control2, end);
  }

 private:
  std::shared_ptr<GeometrySink> head_;
};

}  // namespace Graphics
