#pragma once
// The receiver of path commands. Paths travel through the library as a stream of these calls, and
// every processing stage (transforming, flattening, stroking, boolean combination, rasterising,
// hit testing, recording into a Geometry) is a sink that rewrites the stream for the next one.
//
// Protocol: SetFillRule once, first; then for each figure BeginFigure, any number of LineTo and
// CurveTo, and EndFigure (left open) or EndFigureClose (closed back to its start). A sink is a
// single-use object of one call on one thread and takes no locks.

#include "graphics/enumerations.h"
#include "graphics/point.h"

namespace Graphics {

class GeometrySink {
 public:
  GeometrySink() = default;
  GeometrySink(const GeometrySink&) = default;
  GeometrySink& operator=(const GeometrySink&) = default;
  virtual ~GeometrySink() = default;

  virtual void SetFillRule(FillRule::Enum rule) = 0;
  virtual void BeginFigure(const Point<float>& start) = 0;
  virtual void EndFigure() = 0;
  virtual void EndFigureClose() = 0;
  // A straight segment from the current point.
  virtual void LineTo(const Point<float>& point) = 0;
  // A cubic Bezier segment from the current point: two control points, then the end point.
  virtual void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) = 0;
};

}  // namespace Graphics
