/*
 * Draws, writes and lists the points of one curve held as six values: two control points, then the
 * end point.
 */
#include "core/content/elements/pe_c_curve.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void CPE_C_Curve::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  EnsureOpenFigure(sink, cursor);
  // The end point becomes the current point, where the next segment starts.
  cursor.current = PathPoint(values_[4], values_[5]);
  sink.CurveTo(PathPoint(values_[0], values_[1]), PathPoint(values_[2], values_[3]), cursor.current);
}
void CPE_C_Curve::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 6, " c\n"); }
void CPE_C_Curve::Accept(BaseVectorVisitor& visitor) const { visitor.VisitCCurve(*this); }
// The control points are included, so a box around these points encloses the curve.
void CPE_C_Curve::CollectPoints(std::vector<Math::Point>& points) const {
  for (int i = 0; i < 6; i += 2) points.emplace_back(values_[i], values_[i + 1]);
}

}  // namespace Core
