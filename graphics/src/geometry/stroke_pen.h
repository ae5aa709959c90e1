#pragma once
// The pen of the stroker: turns each figure it receives into the closed outline of its stroke,
// with joins at corners and caps at open ends, and sends only closed polygons to its target.
//
// Per figure the pen keeps two offset polylines, the left side at +normal and the right side at
// -normal (the normal of a segment A->B is B - A turned by +90 degrees, of length width / 2). An
// open figure ends as one polygon (end cap, right side backwards, start cap, left side); a closed
// one as two rings, the left side and the right side reversed. Curves are flattened; there is no
// join between the chords of one curve, but a curve meets the segment before it with a join.
// Only the parts of a curve that can reach `visible` (the region to draw, already widened by
// everything the pen adds around a point) are flattened; an unseen part becomes one chord, whose
// outline and joins lie outside `visible` as well.

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/curve_culler.h"
#include "graphics/geometry_sink.h"
#include "graphics/graphics_base.h"
#include "graphics/rect.h"
#include "graphics/stroke_parameters.h"

namespace Graphics {

class Pen : public GraphicsBase, public GeometrySink {
 public:
  // A negative width strokes like its magnitude; a width that is not finite strokes nothing.
  Pen(float tolerance, float width, LineCap::Enum cap, LineJoin::Enum join, float miterLimit,
      std::shared_ptr<GeometrySink> target, const Rect<float>& visible = CurveCuller::kEverywhere);

  // The outline carries no fill rule.
  void SetFillRule(FillRule::Enum) override {}
  void BeginFigure(const Point<float>& start) override;
  void EndFigure() override;
  void EndFigureClose() override;
  void LineTo(const Point<float>& point) override;
  void CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) override;

 private:
  using Side = std::vector<Point<float>>;

  // Returns whether the segment was drawn (segments of 0.001 or less in both axes are not).
  bool AddSegment(const Point<float>& to, bool withJoin);
  void AddJoin(Side& side, const Point<float>& vertex, const Point<float>& a, const Point<float>& b);
  void AddMiter(Side& side, const Point<float>& vertex, const Point<float>& a, const Point<float>& b,
                const Point<float>& ua, const Point<float>& ub);
  void AddArc(Side& side, const Point<float>& vertex, const Point<float>& ua, const Point<float>& ub);
  // The cap at `end`, whose neighbour on the figure is `neighbour`, in the order it is drawn.
  void MakeCap(const Point<float>& end, const Point<float>& neighbour);
  void EmitOpenOutline();
  void EmitRing(const Side& side, bool reversed);
  void Emit(const Point<float>& point);

  float tolerance_;
  float halfWidth_;
  bool inert_;
  std::int32_t cap_;
  std::int32_t join_;
  float miterLimit_;
  // The angle that one chord of a round join or cap may span.
  float arcStep_;
  std::shared_ptr<GeometrySink> target_;
  Rect<float> visible_;

  Point<float> start_;  // S
  Point<float> second_;  // S2: the end of the first drawn segment
  Point<float> previous_;  // the start of the last drawn segment
  Point<float> current_;  // K
  bool hasSides_ = false;
  Side left_;
  Side right_;
  Side capPoints_;
  // Output state of the polygon being emitted.
  bool emitting_ = false;
  Point<float> lastEmitted_;
};

}  // namespace Graphics
