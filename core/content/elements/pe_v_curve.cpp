/*
 * Draws, writes and collects a curve from four stored numbers, the second control point and the
 * end point, with the path's current point standing in as the first control point.
 */
#include "core/content/elements/pe_v_curve.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void CPE_V_Curve::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  EnsureOpenFigure(sink, cursor);
  // Must be read before the cursor moves to the end point; otherwise the end would also become the
  // first control point.
  const auto first = cursor.current;
  cursor.current = PathPoint(values_[2], values_[3]);
  sink.CurveTo(first, PathPoint(values_[0], values_[1]), cursor.current);
}
void CPE_V_Curve::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 4, " v\n"); }
void CPE_V_Curve::Accept(BaseVectorVisitor& visitor) const { visitor.VisitVCurve(*this); }
void CPE_V_Curve::CollectPoints(std::vector<Math::Point>& points) const {
  points.emplace_back(values_[0], values_[1]);
  points.emplace_back(values_[2], values_[3]);
}

}  // namespace Core
