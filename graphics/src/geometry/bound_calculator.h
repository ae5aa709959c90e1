#pragma once
// Accumulates the box of every point it receives. Control points count, so the box of a curve is
// the box of its control polygon.

#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"
#include "graphics/rect.h"

namespace Graphics {

class BoundCalculator : public GraphicsBase, public GeometrySink {
 public:
  void SetFillRule(FillRule::Enum) override {}
  void BeginFigure(const Point<float>& start) override { Add(start); }
  void EndFigure() override {}
  void EndFigureClose() override {}
  void LineTo(const Point<float>& point) override { Add(point); }
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override {
    Add(control1);
    Add(control2);
    Add(end);
  }

  bool IsEmpty() const { return empty_; }
  // (min x, min y, max x, max y); all zero while empty.
  Rect<float> GetBox() const { return Rect<float>(minX_, minY_, maxX_, maxY_); }

 private:
  void Add(const Point<float>& p);

  bool empty_ = true;
  float minX_ = 0;
  float minY_ = 0;
  float maxX_ = 0;
  float maxY_ = 0;
};

}  // namespace Graphics
