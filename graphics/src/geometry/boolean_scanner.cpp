/*
 * Collects the snapped edges of both inputs, then handles them in one pass over their points. The
 * sink methods fill edges_; Sweep takes the earliest point from the sorted starts or from the
 * queue of ends and crossings, and HandleEvent reorders the edges there, passes them to
 * ProcessEvent and tests new neighbours for crossings. active_ holds the edges the sweep currently
 * cuts, from left to right, and the search in HandleEvent relies on that order. Input must be
 * complete before Sweep, which keeps pointers into edges_.
 */
#include "geometry/boolean_scanner.h"

#include <algorithm>
#include <cmath>

#include "geometry/flattener.h"
#include "types/float_math.h"

namespace Graphics {

using BooleanExact::CompareSweep;
using BooleanExact::Cross;
using BooleanExact::ExactPoint;
using BooleanExact::Int128;
using BooleanExact::IntVector;
using BooleanExact::kMaxCell;

Scanner::Scanner(float tolerance)
    : tolerance_(tolerance > 0.0f && std::isfinite(tolerance) ? tolerance : FloatMath::Epsilon),
      // The reciprocal in single precision, as the tolerance itself: with a cell of 0.1 the
      // vertex 1.0 lies in cell 10, not in cell 9 (1 / 0.1f is just below 10 in double precision).
      scale_(static_cast<double>(1.0f / tolerance_)) {}

// A rule set between geometries is kept in fillRule_ and picked up by the next BeginGeometry; one
// set during an input replaces that input's rule as a whole.
void Scanner::SetFillRule(FillRule::Enum rule) {
  fillRule_ = rule;
  if (collecting_) fillRules_[shape_] = rule;
}

void Scanner::BeginGeometry() {
  if (!collecting_) return;
  ++geometries_;
  // Stopping here keeps shape_ at 0 or 1, the only valid indices of the winding and fill rule
  // arrays.
  if (geometries_ > 2) {
    collecting_ = false;
    return;
  }
  shape_ = geometries_ - 1;
  fillRules_[shape_] = fillRule_;
}

IntVector Scanner::Snap(const Point<float>& p) const {
  // The cell that holds the coordinate; the grid stops at +-2^30 cells.
  const auto cell = [this](float v) -> std::int64_t {
    // Floor rather than truncation keeps cells equally wide across zero: with a tolerance of 0.5,
    // 1.7 falls in cell 3 and -0.2 in cell -1.
    const double c = std::floor(static_cast<double>(v) * scale_);
    // Only NaN differs from itself; it would pass both range checks and reach the integer cast,
    // which is undefined for it.
    if (!(c == c)) return 0;
    if (c >= static_cast<double>(kMaxCell)) return kMaxCell;
    if (c <= static_cast<double>(-kMaxCell)) return -kMaxCell;
    return static_cast<std::int64_t>(c);
  };
  return {cell(p.x), cell(p.y)};
}

void Scanner::BeginFigure(const Point<float>& start) {
  if (!collecting_) return;
  if (inFigure_) EndFigureClose();
  inFigure_ = true;
  current_ = start;
  first_ = Snap(start);
  last_ = first_;
}

void Scanner::LineTo(const Point<float>& point) {
  if (!collecting_ || !inFigure_) return;
  // Kept unsnapped, so that a following curve is flattened from its true start.
  current_ = point;
  AddVertex(Snap(point));
}

void Scanner::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  if (!collecting_ || !inFigure_) return;
  Flattener flattener;
  flattener.Start(current_, control1, control2, end, tolerance_);
  Point<float> p;
  while (flattener.Next(&p)) AddVertex(Snap(p));
  current_ = end;
  // If the flattener has already delivered the end, AddVertex drops the repeat.
  AddVertex(Snap(end));
}

void Scanner::EndFigureClose() {
  if (!collecting_ || !inFigure_) return;
  AddVertex(first_);
  inFigure_ = false;
}

void Scanner::AddVertex(const IntVector& v) {
  const IntVector u = last_;
  // Points that fall in the same cell add no edge; an edge without length would have no direction
  // to sort by.
  if (v.x == u.x && v.y == u.y) return;
  last_ = v;
  Edge edge{};
  // The edge is turned to run in sweep order and wind remembers the drawn direction: a line from
  // (3,5) to (1,2) is stored as (1,2) to (3,5) with wind -1.
  const bool forward = u.y < v.y || (u.y == v.y && u.x < v.x);
  const IntVector& s = forward ? u : v;
  const IntVector& e = forward ? v : u;
  edge.sx = static_cast<std::int32_t>(s.x);
  edge.sy = static_cast<std::int32_t>(s.y);
  edge.ex = static_cast<std::int32_t>(e.x);
  edge.ey = static_cast<std::int32_t>(e.y);
  edge.shape = shape_;
  edge.wind = forward ? 1 : -1;
  edge.id = static_cast<std::int32_t>(edges_.size());
  edges_.push_back(edge);
}

Point<float> Scanner::ToOutput(const ExactPoint& p) const {
  const double t = static_cast<double>(tolerance_);
  if (p.d == 1)
    return Point<float>(static_cast<float>(t * static_cast<double>(p.x)),
                        static_cast<float>(t * static_cast<double>(p.y)));
  return Point<float>(static_cast<float>(t * p.ApproxX()), static_cast<float>(t * p.ApproxY()));
}

void Scanner::Sweep() {
  byStart_.clear();
  byStart_.reserve(edges_.size());
  for (Edge& edge : edges_) byStart_.push_back(&edge);
  // Edges with the same start may come in any order here, since HandleEvent sorts them by
  // direction.
  std::sort(byStart_.begin(), byStart_.end(),
            [](const Edge* l, const Edge* r) { return l->sy != r->sy ? l->sy < r->sy : l->sx < r->sx; });
  nextStart_ = 0;
  while (nextStart_ < byStart_.size() || !events_.empty()) {
    ExactPoint p;
    if (nextStart_ < byStart_.size()) {
      const Edge* e = byStart_[nextStart_];
      p = ExactPoint::Integer(e->sx, e->sy);
      // Equal points need no choice: HandleEvent takes in all edges starting at p, and the loop
      // below removes every queued copy of p.
      if (!events_.empty() && CompareSweep(events_.top(), p) < 0) p = events_.top();
    } else {
      p = events_.top();
    }
    while (!events_.empty() && CompareSweep(events_.top(), p) == 0) events_.pop();
    HandleEvent(p);
  }
}

void Scanner::HandleEvent(const ExactPoint& p) {
  // The edges through p form one run of the active list: left of it p lies right of every edge,
  // right of it left of every edge.
  const auto side = [&p](const Edge* e) { return BooleanExact::Orientation(e->sx, e->sy, e->ex, e->ey, p); };
  const auto lo = static_cast<std::size_t>(
      std::partition_point(active_.begin(), active_.end(), [&](const Edge* e) { return side(e) < 0; }) -
      active_.begin());
  std::size_t hi = lo;
  while (hi < active_.size() && side(active_[hi]) == 0) ++hi;

  arriving_.assign(active_.begin() + static_cast<std::ptrdiff_t>(lo),
                   active_.begin() + static_cast<std::ptrdiff_t>(hi));
  leaving_.clear();
  for (Edge* e : arriving_) {
    // An edge that ends at p drops out; one that passes through p goes on as a new piece and is in
    // both lists.
    if (CompareSweep(ExactPoint::Integer(e->ex, e->ey), p) != 0) leaving_.push_back(e);
  }
  while (nextStart_ < byStart_.size()) {
    Edge* e = byStart_[nextStart_];
    if (CompareSweep(ExactPoint::Integer(e->sx, e->sy), p) != 0) break;
    leaving_.push_back(e);
    // An end is queued only once its edge has started, and it always lies after p because no edge
    // has zero length.
    events_.push(ExactPoint::Integer(e->ex, e->ey));
    ++nextStart_;
  }
  if (arriving_.empty() && leaving_.empty()) return;

  // Left to right below p: the more a piece turns towards -x the further left; collinear pieces by
  // input order.
  std::sort(leaving_.begin(), leaving_.end(), [](const Edge* l, const Edge* r) {
    // Every direction points to larger y, or to larger x at equal y, so all lie within a half turn
    // and the cross product orders them consistently. A horizontal edge comes last.
    const Int128 turn = Cross(r->Direction(), l->Direction());
    if (turn != 0) return turn > 0;
    return l->id < r->id;
  });

  // Windings across the new pieces, from the edge left of the run.
  const Edge* left = lo > 0 ? active_[lo - 1] : nullptr;
  // No edge lies between left and p, so the winding right of that edge is the winding just before
  // the run.
  std::int32_t winding[2] = {left ? left->rightWinding[0] : 0, left ? left->rightWinding[1] : 0};
  for (std::size_t i = 0; i < leaving_.size(); ++i) {
    Edge* e = leaving_[i];
    e->leftWinding[0] = winding[0];
    e->leftWinding[1] = winding[1];
    // At the corner (0,0) of a square drawn (0,0), (4,0), (4,4), (0,4), the vertical edge has wind
    // -1 and takes the winding from 0 to -1; the horizontal one has +1 and brings it back to 0.
    winding[e->shape] += e->wind;
    e->rightWinding[0] = winding[0];
    e->rightWinding[1] = winding[1];
    // Edges on one line share their piece only up to the next event; where the shorter one ends,
    // the longer one is cut too and the flag is set anew.
    e->coincidentWithNext = i + 1 < leaving_.size() && Cross(e->Direction(), leaving_[i + 1]->Direction()) == 0;
  }

  // Edges passing through already carry the windings of their new piece, so ProcessEvent can know
  // the old piece only by what it stored in the edge. The lists are refilled at the next event.
  ProcessEvent(Event{p, arriving_, leaving_});

  // The run is replaced by the leaving edges in their order.
  const auto at = active_.begin() + static_cast<std::ptrdiff_t>(lo);
  // With two edges arriving and three leaving, two slots are overwritten and one edge is inserted;
  // with fewer leaving, the surplus slots are erased.
  const std::size_t common = std::min(hi - lo, leaving_.size());
  std::copy(leaving_.begin(), leaving_.begin() + static_cast<std::ptrdiff_t>(common), at);
  if (leaving_.size() > common) {
    active_.insert(at + static_cast<std::ptrdiff_t>(common), leaving_.begin() + static_cast<std::ptrdiff_t>(common),
                   leaving_.end());
  } else {
    active_.erase(at + static_cast<std::ptrdiff_t>(common), active_.begin() + static_cast<std::ptrdiff_t>(hi));
  }

  // New neighbours may cross below p.
  const std::size_t end = lo + leaving_.size();
  const Edge* right = end < active_.size() ? active_[end] : nullptr;
  // Edges within the run have just met at p and cannot meet again below it unless they coincide,
  // so only the outer pairs are tested. When nothing leaves, left and right become neighbours
  // themselves.
  if (!leaving_.empty()) {
    if (left) TestCrossing(left, leaving_.front(), p);
    if (right) TestCrossing(leaving_.back(), right, p);
  } else if (left && right) {
    TestCrossing(left, right, p);
  }
}

void Scanner::TestCrossing(const Edge* left, const Edge* right, const ExactPoint& after) {
  // Cheap rejection first: the boxes of the two segments must overlap.
  if (std::max(left->sx, left->ex) < std::min(right->sx, right->ex) ||
      std::max(right->sx, right->ex) < std::min(left->sx, left->ex) || left->ey < right->sy || right->ey < left->sy) {
    return;
  }
  ExactPoint crossing;
  if (!BooleanExact::Intersect({left->sx, left->sy}, {left->ex, left->ey}, {right->sx, right->sy},
                               {right->ex, right->ey}, &crossing)) {
    return;
  }
  // A crossing at or before the current point must not be queued, or the sweep would go back over
  // points it has handled.
  if (CompareSweep(crossing, after) > 0) events_.push(crossing);
}

}  // namespace Graphics
