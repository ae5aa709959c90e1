#pragma once
// A path: figures of lines and cubic curves with a fill rule. A geometry is itself a sink that
// records what it receives; copies share the recorded figures (to copy them independently, send
// one geometry into a new one). Only ended figures count as content: a figure begun and not yet
// ended takes part only in GetLastPoint and in the bound box.

#include <cstdint>
#include <memory>

#include "graphics/enumerations.h"
#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"
#include "graphics/matrix.h"
#include "graphics/point.h"
#include "graphics/rect.h"
#include "graphics/stroke_parameters.h"

namespace Graphics {

class Shape;

class Geometry : public GraphicsBase, public GeometrySink {
 public:
  Geometry();
  Geometry(const Geometry&);
  Geometry& operator=(const Geometry&);
  ~Geometry() override;

  void SetFillRule(FillRule::Enum rule) override;
  void BeginFigure(const Point<float>& start) override;
  void EndFigure() override;
  void EndFigureClose() override;
  // LineTo and CurveTo without an open figure first begin one at the last point (or at (0, 0)
  // when there is none), so a path may continue after EndFigure.
  void LineTo(const Point<float>& point) override;
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;
  // The curve whose second control point is its end point.
  virtual void CurveTo(const Point<float>& control1, const Point<float>& end);

  FillRule::Enum GetFillRule() const;
  // Whether the pixel-target back end fills this geometry with 32 x 32 samples per pixel instead
  // of 8 x 8, so that stems thinner than a pixel (small glyphs) get their share of a pixel to
  // within 1/32 rather than 1/8. Off by default. A copy takes the setting along;
  // setting it on a copy leaves the original as it is (the figures stay shared).
  void SetFineCoverage(bool fine) { fineCoverage_ = fine; }
  bool GetFineCoverage() const { return fineCoverage_; }
  // An id for figures that never change once made (a font glyph's outline), 0 for none: the
  // pixel-target back end keeps the coverage of such fills and reuses it. A copy has no id, since
  // it may be changed; NewStableId gives a fresh one, never 0.
  void SetStableId(std::uint64_t id) { stableId_ = id; }
  std::uint64_t GetStableId() const { return stableId_; }
  static std::uint64_t NewStableId();
  // The first of `count` fresh ids in a row, for an owner that gives its figures ids of its own
  // choosing among them (a face's glyphs).
  static std::uint64_t NewStableIds(std::uint64_t count);
  // Gives back the spare capacity of the recorded figures: for a geometry kept long after it is
  // made (a font glyph's outline), whose figures grew point by point.
  void ShrinkToFit();
  // True while no figure has been ended.
  bool IsEmpty() const;
  // Same fill rule, bound box and ended figures (exact float comparison). An empty pointer counts
  // as an empty geometry.
  bool IsEqual(const std::shared_ptr<Geometry>& other) const;
  // The current point of the open figure, else the end of the last ended figure (its start when
  // it was closed); false when there is none or `out` is null.
  bool GetLastPoint(Point<float>* out) const;
  // The box of every point received (control points included) under `transform`; (0, 0, 0, 0)
  // for an empty geometry.
  Rect<float> GetBound(const Matrix& transform) const;

  // Each adds one closed figure, clockwise on a y-down screen for an ordered rectangle; nothing
  // when the rectangle has no width or no height.
  void Rectangle(const Rect<float>& rect);
  void Ellipse(const Rect<float>& rect);
  // The radii are limited to half the width and half the height.
  void RoundRectangle(const Rect<float>& rect, float rx, float ry);

  // Replays the ended figures into `sink`.
  void SendToSink(const std::shared_ptr<GeometrySink>& sink) const;
  // Replays with every point mapped through `transform`; curves stay curves.
  void Transform(const Matrix& transform, const std::shared_ptr<GeometrySink>& sink) const;
  // Sends the outline of the stroke (closed polygonal figures only) to `sink`, curves flattened
  // to within `tolerance`.
  void Widen(float width, const StrokeParameters& parameters, float tolerance,
             const std::shared_ptr<GeometrySink>& sink) const;
  // Writes this geometry combined with `other` mapped through `transform`; this geometry is the
  // first operand of `mode`.
  void Combine(const std::shared_ptr<Geometry>& other, const Matrix& transform, CombineMode::Enum mode, float tolerance,
               const std::shared_ptr<GeometrySink>& sink) const;
  // Whether the point lies inside the filled geometry; curves are flattened to within 0.25.
  bool HitTest(const Point<float>& point) const;

 private:
  std::shared_ptr<Shape> shape_;
  bool fineCoverage_ = false;
  std::uint64_t stableId_ = 0;
};

}  // namespace Graphics
