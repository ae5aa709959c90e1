#pragma once
// The stroker: the head of the chain dasher (only for a dash pattern) -> pen -> target. It sends
// the outline of the stroke to the target as closed polygons only, with no fill rule, in the
// units of the path it receives.
//
// Bounds. Given a visible area, the stroker widens that rectangle by the reach
// of the pen, h * max(1, miter limit for miter joins, sqrt 2 for square caps) + tolerance with
// h = |width| / 2, and outlines exactly only what lies inside the widened rectangle, which is
// therefore the same there as without it:
//  - a straight segment costs O(1) outside it, whatever its length; a dashed one is cut to the
//    rectangle first, so only the dashes inside it are made;
//  - a curve is halved while it is more than twice the rectangle's size, at most 40 levels deep
//    and 256 times per curve; a piece whose control points all lie beyond one side becomes one
//    chord (its outline and joins lie beyond that side too) and every other piece is flattened
//    within the tolerance, at most 2^16 chords per piece;
//  - past an unseen stretch the dash pattern moves on by the stretch's length (for a piece of a
//    curve: the mean of its chord and its control polygon, so a dash phase further along may be
//    shifted by that estimate's error), the dash there ends with its cap outside and restarts.
// A stroke is cut into at most Dasher::kMaxPieces dashes; the rest is solid. A pattern that sums
// to less than the tolerance strokes solid (its callers draw it with the pattern's share of
// dashes as coverage). With CurveCuller::kEverywhere nothing is culled and only the per-curve and per-stroke
// bounds apply. Coordinates that are not numbers are never culled.

#include <memory>

#include "geometry/curve_culler.h"
#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"
#include "graphics/rect.h"
#include "graphics/stroke_parameters.h"

namespace Graphics {

class Widener : public GraphicsBase, public GeometrySink {
 public:
  // A dash pattern that sums to zero (or to less than the tolerance) strokes solid.
  // `visible`: where the outline will be seen, in the path's units.
  Widener(float tolerance, float width, const StrokeParameters& parameters, std::shared_ptr<GeometrySink> target,
          const Rect<float>& visible = CurveCuller::kEverywhere);

  void SetFillRule(FillRule::Enum rule) override { head_->SetFillRule(rule); }
  void BeginFigure(const Point<float>& start) override { head_->BeginFigure(start); }
  void EndFigure() override { head_->EndFigure(); }
  void EndFigureClose() override { head_->EndFigureClose(); }
  void LineTo(const Point<float>& point) override { head_->LineTo(point); }
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override {
    head_->CurveTo(control1, control2, end);
  }

 private:
  std::shared_ptr<GeometrySink> head_;
};

}  // namespace Graphics
