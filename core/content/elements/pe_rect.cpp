/*
 * Draws a rectangle as a closed figure of its own, independent of the figures around it, and lists
 * its corners for measuring.
 */
#include "core/content/elements/pe_rect.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void CPE_Rect::AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  // A figure begun by earlier elements is ended unclosed, since the rectangle begins its own.
  if (cursor.open) sink.EndFigure();
  Math::Rectangle rect;
  rect.left = GetX();
  rect.bottom = GetY();
  rect.right = GetX() + GetWidth();
  rect.top = GetY() + GetHeight();
  // Snapping changes just the corners sent to the sink; the cursor and CollectPoints keep the
  // stored coordinates.
  if (cursor.snapRects) {
    Math::Matrix matrix;
    rect = SnapRectToDevicePixels(rect, ToMathMatrix(matrix, device));
  }
  sink.BeginFigure(PathPoint(rect.left, rect.bottom));
  sink.LineTo(PathPoint(rect.right, rect.bottom));
  sink.LineTo(PathPoint(rect.right, rect.top));
  sink.LineTo(PathPoint(rect.left, rect.top));
  sink.EndFigureClose();
  // "re" leaves the current point at its origin, outside any open figure.
  cursor.current = cursor.start = PathPoint(GetX(), GetY());
  // A close right after the rectangle therefore does nothing.
  cursor.open = false;
}
void CPE_Rect::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 4, " re\n"); }
void CPE_Rect::Accept(BaseVectorVisitor& visitor) const { visitor.VisitRect(*this); }
void CPE_Rect::CollectPoints(std::vector<Math::Point>& points) const {
  // Values 10 20 30 5 give the corners (10, 20), (40, 20), (40, 25) and (10, 25).
  const float x = GetX(), y = GetY(), right = GetX() + GetWidth(), top = GetY() + GetHeight();
  points.emplace_back(x, y);
  points.emplace_back(right, y);
  points.emplace_back(right, top);
  points.emplace_back(x, top);
}

}  // namespace Core
