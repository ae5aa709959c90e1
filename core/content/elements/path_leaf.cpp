/*
 * Shared helpers for leaf path elements: one opens a figure when needed, the other writes operands
 * and operator.
 */
#include "core/content/elements/path_leaf.h"

#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void EnsureOpenFigure(Graphics::GeometrySink& sink, PathCursor& cursor) {
  if (cursor.open) return;
  sink.BeginFigure(cursor.current);
  // Kept so that a later close can return to this point.
  cursor.start = cursor.current;
  cursor.open = true;
}

void CPath_Element::WriteCoordinates(OutputBuffer& out, const float* values, int count, const char* op) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) out.WriteString(" ");
    out.WriteReal(values[i]);
  }
  out.WriteString(op);
}

}  // namespace Core
