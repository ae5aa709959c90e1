/*
 * Draws, writes and lists a straight segment, of which just the end point is stored; its start is
 * the cursor's current point.
 */
#include "core/content/elements/pe_line.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void CPE_Line::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  // Comes first, while the cursor still holds the point before this segment.
  EnsureOpenFigure(sink, cursor);
  cursor.current = PathPoint(GetX(), GetY());
  sink.LineTo(cursor.current);
}
void CPE_Line::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 2, " l\n"); }
void CPE_Line::Accept(BaseVectorVisitor& visitor) const { visitor.VisitLine(*this); }
void CPE_Line::CollectPoints(std::vector<Math::Point>& points) const { points.emplace_back(GetX(), GetY()); }

}  // namespace Core
