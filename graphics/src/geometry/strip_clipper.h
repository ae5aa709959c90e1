#pragma once
// Cuts every figure of a path to the strip min <= coordinate <= max of one axis (0: x, any other
// value: y) and passes the result on; the rasteriser sits behind it, since its fixed-point format
// holds only a limited range. A piece of a figure outside the strip is replaced by the stretch of
// the bound between the points where the figure left and re-entered it, which leaves the filled
// area inside the strip unchanged. Every figure is closed; curves are flattened where they reach
// the strip (CurveCuller), so a curve far beyond it costs no more than one near it.

#include <cstdint>
#include <memory>

#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"

namespace Graphics {

class StripClipper : public GraphicsBase, public GeometrySink {
 public:
  // Bounds given the wrong way round are swapped. Tolerances below 2^-23 count as 2^-23.
  StripClipper(std::int32_t axis, float min, float max, float tolerance, std::shared_ptr<GeometrySink> next);

  void SetFillRule(FillRule::Enum rule) override { next_->SetFillRule(rule); }
  // Nothing is passed on until a point of the figure lies in the strip.
  void BeginFigure(const Point<float>& start) override;
  // The same as EndFigureClose.
  void EndFigure() override;
  // Closes the figure, then ends it in the next sink (also when none of it was in the strip).
  void EndFigureClose() override;
  void LineTo(const Point<float>& point) override;
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;

 private:
  enum Region : std::int32_t { Below = 0, Inside = 1, Above = 2 };

  Region RegionOf(const Point<float>& p) const;
  float Coordinate(const Point<float>& p) const { return axis_ == 0 ? p.x : p.y; }
  // The point of the line through p and q whose coordinate is `bound`.
  Point<float> Crossing(const Point<float>& p, const Point<float>& q, float bound) const;
  void ClipTo(const Point<float>& p, bool closing);
  void PassOn(const Point<float>& p);

  float tolerance_;
  std::int32_t axis_;
  float min_;
  float max_;
  std::shared_ptr<GeometrySink> next_;
  bool inFigure_ = false;
  bool started_ = false;
  Point<float> start_;
  Point<float> current_;
  Region region_ = Inside;
};

}  // namespace Graphics
