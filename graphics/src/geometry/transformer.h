#pragma once
// A sink that maps every point of the stream through an affine matrix and forwards the stream to
// its target. Curves stay curves: a cubic segment is mapped by mapping its three points. Callers
// insert it only for a matrix that is not exactly the identity.

#include <memory>

#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"
#include "graphics/matrix.h"

namespace Graphics {

class Transformer : public GraphicsBase, public GeometrySink {
 public:
  Transformer(const Matrix& matrix, std::shared_ptr<GeometrySink> target);

  void SetFillRule(FillRule::Enum rule) override { target_->SetFillRule(rule); }
  void BeginFigure(const Point<float>& start) override { target_->BeginFigure(matrix_.TransformPoint(start)); }
  void EndFigure() override { target_->EndFigure(); }
  void EndFigureClose() override { target_->EndFigureClose(); }
  void LineTo(const Point<float>& point) override { target_->LineTo(matrix_.TransformPoint(point)); }
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override {
    target_->CurveTo(matrix_.TransformPoint(control1), matrix_.TransformPoint(control2), matrix_.TransformPoint(end));
  }

 private:
  Matrix matrix_;
  std::shared_ptr<GeometrySink> target_;
};

}  // namespace Graphics
