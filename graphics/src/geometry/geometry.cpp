/*
 * Records path calls and ready-made outlines as figures in a Shape, and replays those figures into
 * any GeometrySink. SendToSink is the common way out: transforming, widening, the full combination
 * and hit testing place another sink in front of the stream instead of working on the points here.
 * The operations that produce output write it to the caller's sink and leave this geometry's own
 * figures alone. A null sink makes them return without sending anything.
 */
#include "graphics/geometry.h"

#include <algorithm>
#include <atomic>

#include "base/new_shared.h"
#include "geometry/boolean_factory.h"
#include "geometry/hit_test_proxy.h"
#include "geometry/shape.h"
#include "geometry/transformed_bound.h"
#include "geometry/transformer.h"
#include "geometry/widener_factory.h"

namespace Graphics {

namespace {
// The Bezier quarter-circle constant; single precision holds it exactly.
constexpr float kKappa = 0.5522847771644592f;
// Stops the build if the literal is replaced by one that a float would have to round.
static_assert(static_cast<double>(kKappa) == 0.5522847771644592);

// Exact comparison: one pair of coinciding sides is enough, while a very thin rectangle still has
// an area.
bool HasNoArea(const Rect<float>& rect) { return rect.left == rect.right || rect.top == rect.bottom; }

bool EqualFigures(const Figure& l, const Figure& r) {
  // Point vectors compare element by element with the exact float comparison of Point.
  return l.IsClosed() == r.IsClosed() && l.GetCommands() == r.GetCommands() && l.GetPoints() == r.GetPoints();
}
}  // namespace

Geometry::Geometry() : shape_(NewShared<Shape>()) {}
Geometry::Geometry(const Geometry& other)
    : GraphicsBase(other), GeometrySink(other), shape_(other.shape_), fineCoverage_(other.fineCoverage_) {}
Geometry& Geometry::operator=(const Geometry& other) {
  GraphicsBase::operator=(other);
  shape_ = other.shape_;
  fineCoverage_ = other.fineCoverage_;
  // An id given out for the previous shape must not describe the new one. The counter below starts
  // at 1, so a fresh id does not collide with this 0.
  stableId_ = 0;
  return *this;
}

namespace {
std::atomic<std::uint64_t> nextGeometryStableId{1};
}

std::uint64_t Geometry::NewStableId() { return NewStableIds(1); }

// Reserves a run of ids and returns its first: with the counter at 5, a count of 3 returns 5, the
// caller owns 5 to 7, and the next call gets 8. Relaxed order is enough, because only the
// uniqueness of the numbers matters and no other data is published through them.
std::uint64_t Geometry::NewStableIds(std::uint64_t count) {
  return nextGeometryStableId.fetch_add(count, std::memory_order_relaxed);
}
Geometry::~Geometry() = default;

void Geometry::SetFillRule(FillRule::Enum rule) { shape_->SetFillRule(rule); }

void Geometry::ShrinkToFit() { shape_->ShrinkToFit(); }
void Geometry::BeginFigure(const Point<float>& start) { shape_->BeginFigure(start); }
void Geometry::EndFigure() { shape_->EndFigure(); }
void Geometry::EndFigureClose() { shape_->EndFigureClose(); }

void Geometry::LineTo(const Point<float>& point) {
  // A line without an open figure goes on from where the path last stood. If there is no such
  // point, GetLastPoint leaves start untouched and the figure begins at a default-constructed
  // Point.
  if (!shape_->GetOpenFigure()) {
    Point<float> start;
    GetLastPoint(&start);
    shape_->BeginFigure(start);
  }
  shape_->LineTo(point);
}

void Geometry::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  if (!shape_->GetOpenFigure()) {
    Point<float> start;
    GetLastPoint(&start);
    shape_->BeginFigure(start);
  }
  shape_->CurveTo(control1, control2, end);
}

// Puts the second control point on the end point. This is still a cubic, not a quadratic curve
// with a single control point.
void Geometry::CurveTo(const Point<float>& control1, const Point<float>& end) { CurveTo(control1, end, end); }

FillRule::Enum Geometry::GetFillRule() const { return shape_->GetFillRule(); }

bool Geometry::IsEmpty() const { return shape_->GetFigures().empty(); }

// Null counts as empty, and two empty geometries are equal whatever their fill rules. The cheap
// comparisons come before the point by point one. Figures must match in order and starting point,
// so the same outline begun at another corner is unequal.
bool Geometry::IsEqual(const std::shared_ptr<Geometry>& other) const {
  if (!other || other->IsEmpty()) return IsEmpty();
  if (IsEmpty()) return false;
  const Shape& mine = *shape_;
  const Shape& theirs = *other->shape_;
  if (mine.GetFillRule() != theirs.GetFillRule()) return false;
  if (mine.GetBoundCalculator().GetBox() != theirs.GetBoundCalculator().GetBox()) return false;
  const auto& figures = mine.GetFigures();
  const auto& otherFigures = theirs.GetFigures();
  if (figures.size() != otherFigures.size()) return false;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    if (!EqualFigures(*figures[i], *otherFigures[i])) return false;
  }
  return true;
}

bool Geometry::GetLastPoint(Point<float>* out) const {
  if (!out) return false;
  if (const auto& open = shape_->GetOpenFigure()) {
    *out = open->GetLastPoint();
    return true;
  }
  if (const auto& dropped = shape_->GetDroppedStart()) {
    *out = *dropped;
    return true;
  }
  const auto& figures = shape_->GetFigures();
  if (figures.empty()) return false;
  // Closing brings the path back to its start: after a closed Rectangle from (0, 0) to (10, 5) the
  // last point is (0, 0), not (0, 5).
  const Figure& last = *figures.back();
  *out = last.IsClosed() ? last.GetStartPoint() : last.GetLastPoint();
  return true;
}

Rect<float> Geometry::GetBound(const Matrix& transform) const {
  const Rect<float> box = IsEmpty() ? Rect<float>() : shape_->GetBoundCalculator().GetBox();
  return GetTransformedBound(transform, box);
}

void Geometry::Rectangle(const Rect<float>& rect) {
  if (HasNoArea(rect)) return;
  const float l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // With left < right and top < bottom, the corners run in the same direction as the outlines of
  // Ellipse and RoundRectangle. Under the NonZero rule, one such outline inside another therefore
  // adds to the winding and cuts no hole.
  BeginFigure(Point<float>(l, t));
  LineTo(Point<float>(r, t));
  LineTo(Point<float>(r, b));
  LineTo(Point<float>(l, b));
  EndFigureClose();
}

void Geometry::Ellipse(const Rect<float>& rect) {
  if (HasNoArea(rect)) return;
  const float rx = (rect.right - rect.left) * 0.5f;
  const float ry = (rect.bottom - rect.top) * 0.5f;
  const float cx = rect.left + rx;
  const float cy = rect.top + ry;
  // Distance of the control points from the quarter points, along the tangents. For a 100 by 50
  // box at the origin, kx is about 27.6 and ky about 13.8, so the first curve runs from (50, 50)
  // through controls (22.4, 50) and (0, 38.8) to (0, 25).
  const float kx = rx * kKappa;
  const float ky = ry * kKappa;
  using P = Point<float>;
  BeginFigure(P(cx, cy + ry));
  CurveTo(P(cx - kx, cy + ry), P(cx - rx, cy + ky), P(cx - rx, cy));
  CurveTo(P(cx - rx, cy - ky), P(cx - kx, cy - ry), P(cx, cy - ry));
  CurveTo(P(cx + kx, cy - ry), P(cx + rx, cy - ky), P(cx + rx, cy));
  CurveTo(P(cx + rx, cy + ky), P(cx + kx, cy + ry), P(cx, cy + ry));
  EndFigureClose();
}

void Geometry::RoundRectangle(const Rect<float>& rect, float rx, float ry) {
  if (HasNoArea(rect)) return;
  const float l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // Corners may use at most half a side, or opposite arcs would overlap. In a 40 by 20 box, radii
  // of 30 and 5 become 20 and 5, and the top and bottom lines shrink to nothing. The control
  // distances below must come from these limited radii.
  rx = std::min(rx, (r - l) * 0.5f);
  ry = std::min(ry, (b - t) * 0.5f);
  const float kx = rx * kKappa;
  const float ky = ry * kKappa;
  using P = Point<float>;
  BeginFigure(P(r - rx, t));
  CurveTo(P(r - rx + kx, t), P(r, t + ry - ky), P(r, t + ry));
  LineTo(P(r, b - ry));
  CurveTo(P(r, b - ry + ky), P(r - rx + kx, b), P(r - rx, b));
  LineTo(P(l + rx, b));
  CurveTo(P(l + rx - kx, b), P(l, b - ry + ky), P(l, b - ry));
  LineTo(P(l, t + ry));
  CurveTo(P(l, t + ry - ky), P(l + rx - kx, t), P(l + rx, t));
  LineTo(P(r - rx, t));
  EndFigureClose();
}

void Geometry::SendToSink(const std::shared_ptr<GeometrySink>& sink) const {
  if (!sink || IsEmpty()) return;
  sink->SetFillRule(shape_->GetFillRule());
  // By index over the figures present at the start, each held while it is sent: a sink that adds
  // to this geometry only appends after them.
  const auto& figures = shape_->GetFigures();
  for (std::size_t i = 0, count = figures.size(); i < count; ++i) {
    const std::shared_ptr<Figure> figure = figures[i];
    figure->SendToSink(*sink);
  }
}

void Geometry::Transform(const Matrix& transform, const std::shared_ptr<GeometrySink>& sink) const {
  if (!sink || IsEmpty()) return;
  if (transform.IsIdentity()) {
    SendToSink(sink);
  } else {
    SendToSink(NewShared<Transformer>(transform, sink));
  }
}

void Geometry::Widen(float width, const StrokeParameters& parameters, float tolerance,
                     const std::shared_ptr<GeometrySink>& sink) const {
  if (!sink || IsEmpty()) return;
  // The tolerance goes before the width here, the reverse of this method's own order. Both are
  // floats, so the compiler would not notice a swap.
  SendToSink(CreateWidener(tolerance, width, parameters, sink));
}

void Geometry::Combine(const std::shared_ptr<Geometry>& other, const Matrix& transform, CombineMode::Enum mode,
                       float tolerance, const std::shared_ptr<GeometrySink>& sink) const {
  if (!sink) return;
  const bool thisEmpty = IsEmpty();
  const bool otherEmpty = !other || other->IsEmpty();

  // Without the other operand, Union, Xor and Exclude leave this geometry whole, while Intersect
  // and ReverseExclude leave nothing.
  if (otherEmpty) {
    if (mode == CombineMode::Union || mode == CombineMode::Xor || mode == CombineMode::Exclude) SendToSink(sink);
    return;
  }
  if (thisEmpty) {
    if (mode == CombineMode::Union || mode == CombineMode::Xor || mode == CombineMode::ReverseExclude) {
      other->Transform(transform, sink);
    }
    return;
  }

  // The boxes are compared in the target space, so only the other operand's is transformed.
  // Overlapping boxes do not prove that the shapes meet, but boxes that are apart prove that they
  // do not.
  const bool overlap = Rect<float>::Overlaps(GetBound(Matrix::Identity()), other->GetBound(transform));
  // Apart from each other, the operands can be sent side by side, unless both are sent and their
  // fill rules differ: one path stream has one fill rule, so that case takes the full combination,
  // which honours each operand's own rule.
  const bool bothSent = mode == CombineMode::Union || mode == CombineMode::Xor;
  if (!overlap && !(bothSent && GetFillRule() != other->GetFillRule())) {
    switch (mode) {
      case CombineMode::Union:
      case CombineMode::Xor:
        // Both operands announce a fill rule, and the check above has made sure that it is the
        // same one.
        SendToSink(sink);
        other->Transform(transform, sink);
        break;
      case CombineMode::Exclude: SendToSink(sink); break;
      case CombineMode::ReverseExclude: other->Transform(transform, sink); break;
      case CombineMode::Intersect: break;
    }
    return;
  }

  const std::shared_ptr<TessellationSink> combination = CreateBoolean(tolerance, mode, sink);
  // Only the order of the two Begin/End pairs tells the operands apart, this geometry being the
  // first. Exclude and ReverseExclude would change places if the pairs were swapped.
  combination->BeginGeometry();
  SendToSink(combination);
  combination->EndGeometry();
  combination->BeginGeometry();
  other->Transform(transform, combination);
  combination->EndGeometry();
}

bool Geometry::HitTest(const Point<float>& point) const {
  if (IsEmpty()) return false;
  const Rect<float> box = shape_->GetBoundCalculator().GetBox();
  // Points on the border of the box go on to the full test; those outside it are settled without
  // walking the figures.
  if (point.x < box.left || point.x > box.right || point.y < box.top || point.y > box.bottom) return false;
  const auto proxy = NewShared<HitTestProxy>(point);
  SendToSink(proxy);
  return proxy->IsInside();
}

}  // namespace Graphics
