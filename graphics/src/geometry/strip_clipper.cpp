#include "geometry/strip_clipper.h"

#include <utility>

#include "geometry/curve_culler.h"
#include "types/float_math.h"

namespace Graphics {

StripClipper::StripClipper(std::int32_t axis, float min, float max, float tolerance, std::shared_ptr<GeometrySink> next)
    : tolerance_(tolerance < FloatMath::Epsilon ? FloatMath::Epsilon : tolerance),
      axis_(axis),
      min_(max < min ? max : min),
      max_(max < min ? min : max),
      next_(std::move(next)) {}

StripClipper::Region StripClipper::RegionOf(const Point<float>& p) const {
  const float c = Coordinate(p);
  if (c > max_) return Above;
  if (c < min_) return Below;
  return Inside;
}

Point<float> StripClipper::Crossing(const Point<float>& p, const Point<float>& q, float bound) const {
  // Written symmetrically, so that both directions of a segment give the same point.
  if (axis_ == 0) return Point<float>(bound, ((bound - p.x) * q.y - (bound - q.x) * p.y) / (q.x - p.x));
  return Point<float>(((bound - p.y) * q.x - (bound - q.y) * p.x) / (q.y - p.y), bound);
}

void StripClipper::PassOn(const Point<float>& p) {
  if (started_) {
    next_->LineTo(p);
  } else {
    next_->BeginFigure(p);
    started_ = true;
  }
}

void StripClipper::BeginFigure(const Point<float>& start) {
  inFigure_ = true;
  started_ = false;
  start_ = start;
  current_ = start;
  region_ = RegionOf(start);
  if (region_ == Inside) PassOn(start);
}

void StripClipper::EndFigure() { EndFigureClose(); }

void StripClipper::EndFigureClose() {
  if (inFigure_) ClipTo(start_, true);
  next_->EndFigureClose();
  inFigure_ = false;
  started_ = false;
}

void StripClipper::LineTo(const Point<float>& p) {
  if (inFigure_) ClipTo(p, false);
}

void StripClipper::ClipTo(const Point<float>& p, bool closing) {
  if (p == current_) return;
  const Point<float> q = current_;
  const Region from = region_;
  const Region to = RegionOf(p);
  if (to == Inside) {
    if (from != Inside) PassOn(Crossing(q, p, from == Below ? min_ : max_));
    // A start point in the strip went on as the figure's first point, which closes it.
    if (!(closing && RegionOf(start_) == Inside)) PassOn(p);
  } else if (from == Inside) {
    PassOn(Crossing(q, p, to == Below ? min_ : max_));
  } else if (from != to) {
    // From one side of the strip straight across to the other: the segment crosses the strip,
    // in at one bound and out at the other.
    PassOn(Crossing(q, p, from == Below ? min_ : max_));
    PassOn(Crossing(q, p, to == Below ? min_ : max_));
  }
  region_ = to;
  current_ = p;
}

void StripClipper::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  if (!inFigure_) return;
  // A piece of the curve wholly beyond one bound adds only the stretch of that bound between its
  // ends, as its chord does.
  Rect<float> strip = CurveCuller::kEverywhere;
  if (axis_ == 0) {
    strip.left = min_;
    strip.right = max_;
  } else {
    strip.top = min_;
    strip.bottom = max_;
  }
  const auto line = [this](const Point<float>& p) { LineTo(p); };
  CurveCuller::Run(current_, control1, control2, end, tolerance_, strip, line,
                   [&](const Point<float>& to, float) { line(to); });
}

}  // namespace Graphics
