/*
 * Starts a new figure at a point and records that point in the cursor for the elements that
 * follow.
 */
#include "core/content/elements/pe_move.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void CPE_Move::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  // A figure still open is ended without a closing edge.
  if (cursor.open) sink.EndFigure();
  // start is kept apart from current so that a later close can return to it.
  cursor.current = cursor.start = PathPoint(GetX(), GetY());
  sink.BeginFigure(cursor.current);
  cursor.open = true;
}
void CPE_Move::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 2, " m\n"); }
void CPE_Move::Accept(BaseVectorVisitor& visitor) const { visitor.VisitMove(*this); }
void CPE_Move::CollectPoints(std::vector<Math::Point>& points) const { points.emplace_back(GetX(), GetY()); }

}  // namespace Core
