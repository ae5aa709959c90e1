#pragma once
// Counts the signed crossings of a horizontal ray running left from a test point. Curves are
// flattened (to within 0.25) and counted as their polyline, so a point between a curve and its
// control polygon is judged by the curve. A figure ended without closing counts as closed.

#include <cstdint>

#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"

namespace Graphics {

class HitTestProxy : public GraphicsBase, public GeometrySink {
 public:
  static constexpr float kCurveTolerance = 0.25f;

  explicit HitTestProxy(const Point<float>& point) : point_(point) {}

  void SetFillRule(FillRule::Enum rule) override { fillRule_ = rule; }
  void BeginFigure(const Point<float>& start) override {
    start_ = start;
    current_ = start;
  }
  void EndFigure() override { CountEdge(start_); }
  void EndFigureClose() override { CountEdge(start_); }
  void LineTo(const Point<float>& point) override { CountEdge(point); }
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;

  std::int32_t GetCrossingCount() const { return count_; }
  // NonZero: inside when the count is not 0; EvenOdd: when it is odd; any other rule: never.
  bool IsInside() const;

 private:
  void CountEdge(const Point<float>& to);

  Point<float> point_;
  FillRule::Enum fillRule_ = FillRule::NonZero;
  Point<float> start_;
  Point<float> current_;
  std::int32_t count_ = 0;
};

}  // namespace Graphics
