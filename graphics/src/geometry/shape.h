#pragma once
// The storage of a Geometry, itself a sink: the fill rule, the open figure, the ended figures in
// the order they were ended, and the box of every point received (the open figure's included). A
// figure ended with nothing but its start point (a lone move) is dropped.

#include <memory>
#include <optional>
#include <vector>

#include "geometry/bound_calculator.h"
#include "geometry/figure.h"
#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"

namespace Graphics {

class Shape : public GraphicsBase, public GeometrySink {
 public:
  Shape();

  void SetFillRule(FillRule::Enum rule) override { fillRule_ = rule; }
  // Ends an open figure first (left open).
  void BeginFigure(const Point<float>& start) override;
  void EndFigure() override;
  void EndFigureClose() override;
  // Nothing without an open figure; a line to the current point is dropped.
  void LineTo(const Point<float>& point) override;
  // Nothing without an open figure; degenerate curves are kept.
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;

  FillRule::Enum GetFillRule() const { return fillRule_; }
  const std::shared_ptr<Figure>& GetOpenFigure() const { return openFigure_; }
  const std::vector<std::shared_ptr<Figure>>& GetFigures() const { return figures_; }
  // The start point of the figure last dropped, while no figure was begun after it: the current
  // point after a lone move.
  const std::optional<Point<float>>& GetDroppedStart() const { return droppedStart_; }
  const BoundCalculator& GetBoundCalculator() const { return *bounds_; }
  // Gives back the spare capacity of the ended figures and of their list.
  void ShrinkToFit();

 private:
  FillRule::Enum fillRule_ = FillRule::NonZero;
  std::shared_ptr<Figure> openFigure_;
  // Whether the open figure had a segment (even one to its own start) or was closed.
  bool openFigureDrawn_ = false;
  std::optional<Point<float>> droppedStart_;
  std::vector<std::shared_ptr<Figure>> figures_;
  std::shared_ptr<BoundCalculator> bounds_;
};

}  // namespace Graphics
