/*
 * Flattens curves and adds up signed ray crossings edge by edge, with current_ carrying the end of
 * one edge over to the next.
 */
#include "geometry/hit_test_proxy.h"

#include "geometry/flattener.h"

namespace Graphics {

void HitTestProxy::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  Flattener flattener;
  flattener.Start(current_, control1, control2, end, kCurveTolerance);
  Point<float> p;
  while (flattener.Next(&p)) CountEdge(p);
  CountEdge(end);
}

void HitTestProxy::CountEdge(const Point<float>& q) {
  const Point<float> c = current_;
  current_ = q;
  // A horizontal edge never crosses the ray.
  if (c.y == q.y) return;
  const float x = q.x + (point_.y - q.y) * (c.x - q.x) / (c.y - q.y);
  if (!(x < point_.x)) return;
  // Excluding the upper end and including the lower counts a shared vertex once: at y = 5, the
  // edge from 0 to 5 counts and the one from 5 to 10 does not.
  if (q.y < point_.y && point_.y <= c.y) {
    --count_;
  } else if (c.y < point_.y && point_.y <= q.y) {
    ++count_;
  }
}

bool HitTestProxy::IsInside() const {
  switch (fillRule_) {
    case FillRule::NonZero: return count_ != 0;
    case FillRule::EvenOdd: return (count_ % 2) != 0;
  }
  return false;
}

}  // namespace Graphics
