/*
 * Builds a transformed copy of a path while leaving the source as it was. A path's Accept calls
 * the visit method that fits each element, which maps the element's points through the matrix and
 * appends a new element to the result. Appending in visiting order keeps the drawing order, and
 * nested subpaths end up in one flat path. The result keeps growing over the visitor's life, so a
 * separate path needs a new visitor.
 */
#include "core/content/elements/transform_vector_visitor.h"

#include "core/content/elements/pe_c_curve.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/pe_v_curve.h"
#include "core/content/elements/pe_y_curve.h"

namespace Core {

// The result exists from the start, so a path with no elements gives an empty subpath and not a
// null one.
TransformVectorVisitor::TransformVectorVisitor(const Math::Matrix& matrix)
    : matrix_(matrix), result_(std::make_unique<CPE_Subpath>()) {}

Math::Point TransformVectorVisitor::Map(float x, float y) const {
  Math::Point point(x, y);
  return matrix_.TransformPoint(point);
}

// A close has no coordinates, so the matrix does not matter here, but it must be copied or the
// figure would come out open.
void TransformVectorVisitor::VisitCloser(const CPE_Closer&) { result_->AddElement(std::make_unique<CPE_Closer>()); }

void TransformVectorVisitor::VisitYCurve(const CPE_Y_Curve& element) {
  const auto p1 = Map(element.Get(0), element.Get(1));
  const auto p3 = Map(element.Get(2), element.Get(3));
  result_->AddElement(std::make_unique<CPE_Y_Curve>(p1.x, p1.y, p3.x, p3.y));
}

// This curve stores two points, a control point and the end; its other control point is the
// current point, which the element before it has already mapped.
void TransformVectorVisitor::VisitVCurve(const CPE_V_Curve& element) {
  const auto p2 = Map(element.Get(0), element.Get(1));
  const auto p3 = Map(element.Get(2), element.Get(3));
  result_->AddElement(std::make_unique<CPE_V_Curve>(p2.x, p2.y, p3.x, p3.y));
}

void TransformVectorVisitor::VisitCCurve(const CPE_C_Curve& element) {
  const auto p1 = Map(element.Get(0), element.Get(1));
  const auto p2 = Map(element.Get(2), element.Get(3));
  const auto p3 = Map(element.Get(4), element.Get(5));
  result_->AddElement(std::make_unique<CPE_C_Curve>(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y));
}

// A rectangle element holds a corner and a size and cannot express rotation or skew, so its four
// corners are mapped one by one. Under a quarter turn, (10, 0) becomes (0, 10).
void TransformVectorVisitor::VisitRect(const CPE_Rect& element) {
  const float x = element.GetX(), y = element.GetY();
  const float right = x + element.GetWidth(), top = y + element.GetHeight();
  const auto p0 = Map(x, y);
  const auto p1 = Map(right, y);
  const auto p2 = Map(right, top);
  const auto p3 = Map(x, top);
  result_->AddElement(std::make_unique<CPE_Move>(p0.x, p0.y));
  result_->AddElement(std::make_unique<CPE_Line>(p1.x, p1.y));
  result_->AddElement(std::make_unique<CPE_Line>(p2.x, p2.y));
  result_->AddElement(std::make_unique<CPE_Line>(p3.x, p3.y));
  // Draws the fourth side back to the first corner, which the three lines leave out.
  result_->AddElement(std::make_unique<CPE_Closer>());
}

void TransformVectorVisitor::VisitLine(const CPE_Line& element) {
  const auto p = Map(element.GetX(), element.GetY());
  result_->AddElement(std::make_unique<CPE_Line>(p.x, p.y));
}

void TransformVectorVisitor::VisitMove(const CPE_Move& element) {
  const auto p = Map(element.GetX(), element.GetY());
  result_->AddElement(std::make_unique<CPE_Move>(p.x, p.y));
}

}  // namespace Core
