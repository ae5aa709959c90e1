/*
 * Builds one figure in two lists, commands and points, and replays them into a sink. SendToSink
 * walks both with a running index, so an edit must add a command together with exactly the points
 * it consumes; only the start point has none.
 */
#include "geometry/figure.h"

namespace Graphics {

Figure::Figure() = default;

void Figure::Start(const Point<float>& start) {
  commands_.clear();
  points_.clear();
  closed_ = false;
  degenerate_ = false;
  points_.push_back(start);
}

void Figure::AppendLine(const Point<float>& point) {
  commands_.push_back(Line);
  points_.push_back(point);
}

void Figure::AppendCurve(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  commands_.push_back(Curve);
  points_.push_back(control1);
  points_.push_back(control2);
  points_.push_back(end);
}

void Figure::PrependPoint(const Point<float>& point) {
  if (!points_.empty() && point == points_.front()) return;
  if (points_.empty()) {
    points_.push_back(point);
    return;
  }
  commands_.insert(commands_.begin(), Line);
  points_.insert(points_.begin(), point);
}

// With A, B, C in other and D, E here, the result is C, B, A, D, E. If A equals D it is kept once,
// so no zero-length line joins the two.
void Figure::PrependReversed(const Figure& other) {
  if (!other.HasPoints()) return;
  if (points_.empty()) {
    points_.push_back(other.GetStartPoint());
  } else {
    PrependPoint(other.GetStartPoint());
  }
  // The other figure's points after its start, each prepended in turn, end up in reverse order in
  // front of this figure.
  for (std::size_t i = 1; i < other.points_.size(); ++i) PrependPoint(other.points_[i]);
}

void Figure::SendToSink(GeometrySink& sink) const {
  if (points_.empty()) return;
  sink.BeginFigure(points_[0]);
  // Without this line the sink would get a bare start point. Once the figure has segments, the
  // flag changes nothing.
  if (degenerate_ && commands_.empty()) sink.LineTo(points_[0]);
  std::size_t next = 1;
  for (std::int32_t command : commands_) {
    if (command == Curve) {
      sink.CurveTo(points_[next], points_[next + 1], points_[next + 2]);
      next += 3;
    } else {
      sink.LineTo(points_[next]);
      next += 1;
    }
  }
  if (closed_) {
    sink.EndFigureClose();
  } else {
    sink.EndFigure();
  }
}

}  // namespace Graphics
