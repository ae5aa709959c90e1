#pragma once
// Turns one cubic Bezier segment into points of a polyline that stays within a tolerance of the
// curve, by adaptive forward differencing: the curve is walked with a uniform parameter step that
// is halved where the curve bends too much and doubled where it is flat enough. Constant memory,
// no allocation. The step is never halved below 2^-16, so one curve gives at most kMaxChords
// chords whatever its coordinates: a curve that would need more (one reaching some 10^9 times
// the tolerance away) is flattened more coarsely than the tolerance. Callers that draw keep
// such curves away from the flattener by culling first (see CurveCuller).
//
// Every sink that accepts only straight lines uses it the same way:
//   Flattener flattener;
//   flattener.Start(current, control1, control2, end, tolerance);
//   Point<float> p;
//   while (flattener.Next(&p)) EmitLine(p);
//   EmitLine(end);  // always the exact end point, never an accumulated approximation
// The start point is never emitted: it is the sink's current point.

#include <cstdint>

#include "graphics/point.h"

namespace Graphics {

class Flattener {
 public:
  static constexpr std::uint32_t kMaxChords = 1u << 16;

  // Tolerances below 2^-23 (0 and negative ones included) count as 2^-23.
  void Start(const Point<float>& p0, const Point<float>& p1, const Point<float>& p2, const Point<float>& p3,
             float tolerance);
  // The next point of the polyline; false when only the end point is left.
  bool Next(Point<float>* out);

 private:
  struct Vec {
    float x;
    float y;
  };

  void Halve();
  bool CanDouble() const;
  void Double();

  float tolerance_ = 0;
  float threshold_ = 0;  // 6 x tolerance: the bound on second differences
  std::uint32_t stepsLeft_ = 1;
  float step_ = 1.0f;
  Vec d2_{0, 0};  // second difference at the current step
  Vec d2n_{0, 0};  // second difference at the next step
  Vec d1_{0, 0};  // first difference: current point to the next
  Vec p_{0, 0};  // current point
};

}  // namespace Graphics
