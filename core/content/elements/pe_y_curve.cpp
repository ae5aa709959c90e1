/*
 * Draws, writes and collects a curve from four stored numbers, the first control point and the end
 * point, with the end point also serving as the second control point.
 */
#include "core/content/elements/pe_y_curve.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void CPE_Y_Curve::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  EnsureOpenFigure(sink, cursor);
  // The cursor moves first, so the call below can pass the new current point twice, and the next
  // path element starts from there.
  cursor.current = PathPoint(values_[2], values_[3]);
  sink.CurveTo(PathPoint(values_[0], values_[1]), cursor.current, cursor.current);
}
void CPE_Y_Curve::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 4, " y\n"); }
void CPE_Y_Curve::Accept(BaseVectorVisitor& visitor) const { visitor.VisitYCurve(*this); }
void CPE_Y_Curve::CollectPoints(std::vector<Math::Point>& points) const {
  points.emplace_back(values_[0], values_[1]);
  points.emplace_back(values_[2], values_[3]);
}

}  // namespace Core
