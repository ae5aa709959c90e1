/*
 * Turns path elements into geometry sink commands and into operator text. One PathCursor is passed
 * along the path, so elements must be emitted in path order: each leaves the current point and the
 * open flag for the next. Segments open a figure on demand, while moves and rectangles end the one
 * before. A path that ends on a segment leaves its figure open, with cursor.open set.
 */
#include "core/content/elements/path_elements.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {
namespace {

Graphics::Point<float> P(float x, float y) { return Graphics::Point<float>(x, y); }

// A segment needs an open figure; a path that continues after a close starts one where the
// close left the current point.
void EnsureOpen(Graphics::GeometrySink& sink, PathCursor& cursor) {
  if (cursor.open) return;
  sink.BeginFigure(cursor.current);
  // A later close returns the current point to this start.
  cursor.start = cursor.current;
  cursor.open = true;
}

}  // namespace

// `op` brings its own leading space and line end, so two values a and b with " m\n" give "a b m"
// and a new line.
void CPath_Element::WriteCoordinates(OutputBuffer& out, const float* values, int count, const char* op) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) out.WriteString(" ");
    out.WriteReal(values[i]);
  }
  out.WriteString(op);
}

void CPE_Move::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  // The earlier figure is ended without a closing line.
  if (cursor.open) sink.EndFigure();
  cursor.current = cursor.start = P(GetX(), GetY());
  sink.BeginFigure(cursor.current);
  cursor.open = true;
}
void CPE_Move::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 2, " m\n"); }
void CPE_Move::Accept(BaseVectorVisitor& visitor) const { visitor.VisitMove(*this); }
void CPE_Move::CollectPoints(std::vector<Math::Point>& points) const { points.emplace_back(GetX(), GetY()); }

void CPE_Line::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  // Must run before the current point is overwritten, as a new figure begins at the old one.
  EnsureOpen(sink, cursor);
  cursor.current = P(GetX(), GetY());
  sink.LineTo(cursor.current);
}
void CPE_Line::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 2, " l\n"); }
void CPE_Line::Accept(BaseVectorVisitor& visitor) const { visitor.VisitLine(*this); }
void CPE_Line::CollectPoints(std::vector<Math::Point>& points) const { points.emplace_back(GetX(), GetY()); }

void CPE_Rect::AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  if (cursor.open) sink.EndFigure();
  Math::Rectangle rect;
  rect.left = GetX();
  rect.bottom = GetY();
  // For x 10, y 20, width 30 and height 40, right is 40 and top is 60.
  rect.right = GetX() + GetWidth();
  rect.top = GetY() + GetHeight();
  Math::Matrix matrix;
  rect = SnapRectToDevicePixels(rect, ToMathMatrix(matrix, device));
  sink.BeginFigure(P(rect.left, rect.bottom));
  sink.LineTo(P(rect.right, rect.bottom));
  sink.LineTo(P(rect.right, rect.top));
  sink.LineTo(P(rect.left, rect.top));
  sink.EndFigureClose();
  // "re" leaves the current point at its origin, outside any open figure.
  cursor.current = cursor.start = P(GetX(), GetY());
  // A segment that follows therefore begins a new figure at x, y through EnsureOpen.
  cursor.open = false;
}
void CPE_Rect::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 4, " re\n"); }
void CPE_Rect::Accept(BaseVectorVisitor& visitor) const { visitor.VisitRect(*this); }
void CPE_Rect::CollectPoints(std::vector<Math::Point>& points) const {
  const float x = GetX(), y = GetY(), right = GetX() + GetWidth(), top = GetY() + GetHeight();
  points.emplace_back(x, y);
  points.emplace_back(right, y);
  points.emplace_back(right, top);
  points.emplace_back(x, top);
}

void CPE_C_Curve::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  EnsureOpen(sink, cursor);
  cursor.current = P(values_[4], values_[5]);
  sink.CurveTo(P(values_[0], values_[1]), P(values_[2], values_[3]), cursor.current);
}
void CPE_C_Curve::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 6, " c\n"); }
void CPE_C_Curve::Accept(BaseVectorVisitor& visitor) const { visitor.VisitCCurve(*this); }
// Control points are included, so a box around the points contains the curve but may be larger
// than it.
void CPE_C_Curve::CollectPoints(std::vector<Math::Point>& points) const {
  for (int i = 0; i < 6; i += 2) points.emplace_back(values_[i], values_[i + 1]);
}

void CPE_V_Curve::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  EnsureOpen(sink, cursor);
  // Saved before the current point moves to the curve's end, since it serves as the first control
  // point. From (0, 0), the values 1 2 3 4 give CurveTo((0, 0), (1, 2), (3, 4)).
  const auto first = cursor.current;
  cursor.current = P(values_[2], values_[3]);
  sink.CurveTo(first, P(values_[0], values_[1]), cursor.current);
}
void CPE_V_Curve::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 4, " v\n"); }
void CPE_V_Curve::Accept(BaseVectorVisitor& visitor) const { visitor.VisitVCurve(*this); }
void CPE_V_Curve::CollectPoints(std::vector<Math::Point>& points) const {
  points.emplace_back(values_[0], values_[1]);
  points.emplace_back(values_[2], values_[3]);
}

void CPE_Y_Curve::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  EnsureOpen(sink, cursor);
  cursor.current = P(values_[2], values_[3]);
  // The sink takes two control points and an end, so the end is passed twice: values 1 2 3 4 give
  // CurveTo((1, 2), (3, 4), (3, 4)).
  sink.CurveTo(P(values_[0], values_[1]), cursor.current, cursor.current);
}
void CPE_Y_Curve::Write(OutputBuffer& out) const { WriteCoordinates(out, values_, 4, " y\n"); }
void CPE_Y_Curve::Accept(BaseVectorVisitor& visitor) const { visitor.VisitYCurve(*this); }
void CPE_Y_Curve::CollectPoints(std::vector<Math::Point>& points) const {
  points.emplace_back(values_[0], values_[1]);
  points.emplace_back(values_[2], values_[3]);
}

void CPE_Closer::AddToGeometry(const Graphics::Matrix&, Graphics::GeometrySink& sink, PathCursor& cursor) const {
  // A close after a rectangle or another close adds nothing to the geometry, though Write still
  // puts out its "h".
  if (!cursor.open) return;
  sink.EndFigureClose();
  // The next segment begins a new figure here unless a move comes first.
  cursor.current = cursor.start;
  cursor.open = false;
}
void CPE_Closer::Write(OutputBuffer& out) const { out.WriteString("h\n"); }
void CPE_Closer::Accept(BaseVectorVisitor& visitor) const { visitor.VisitCloser(*this); }

}  // namespace Core
