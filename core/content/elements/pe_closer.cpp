/*
 * Ends the open figure with a closing edge and puts the cursor back at the figure's start.
 */
#include "core/content/elements/pe_closer.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void CPE_Closer::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  // With no figure open, as after a rectangle, there is nothing to end.
  if (!cursor.open) return;
  sink.EndFigureClose();
  cursor.current = cursor.start;
  cursor.open = false;
}
void CPE_Closer::Write(OutputBuffer& out) const { out.WriteString("h\n"); }
void CPE_Closer::Accept(BaseVectorVisitor& visitor) const { visitor.VisitCloser(*this); }

}  // namespace Core
