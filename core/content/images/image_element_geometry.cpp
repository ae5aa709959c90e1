/*
 * Leads between the unit square an element is drawn in and the space its matrix maps to: points
 * come back through the inverse, rectangles go forward corner by corner.
 */
#include "core/content/images/image_element_geometry.h"

#include <vector>

#include "core/content/elements/matrix_helpers.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry.h"

namespace Core {

bool UnitSquareContains(const Math::Matrix& matrix, const Math::Point& point) {
  if (!IsInvertible(matrix)) return false;
  Math::Point local = point;
  matrix.GetInverse().TransformPoint(local);
  // All four edges count as inside, so a point exactly on the border is a hit.
  return local.x >= 0 && local.x <= 1 && local.y >= 0 && local.y <= 1;
}

std::shared_ptr<Graphics::Geometry> MappedRectangleGeometry(const Math::Matrix& matrix, const Math::Rectangle& rect) {
  // Each corner is mapped on its own, so a rotating or skewing matrix gives a tilted
  // quadrilateral, not an upright box.
  Math::Tetragon corners(rect);
  matrix.TransformTetragon(corners);
  auto geometry = std::make_shared<Graphics::Geometry>();
  geometry->BeginFigure(Graphics::Point<float>(corners.q[0].x, corners.q[0].y));
  for (int i = 1; i < 4; ++i) geometry->LineTo(Graphics::Point<float>(corners.q[i].x, corners.q[i].y));
  geometry->EndFigureClose();
  return geometry;
}

Math::Rectangle TetragonBounds(const Math::Tetragon& tetragon) {
  return Math::Rectangle(std::vector<Math::Point>(tetragon.q.begin(), tetragon.q.end()));
}

bool WriteMatrixOpen(OutputBuffer& out, const Math::Matrix& matrix) {
  if (matrix.IsIdentity()) return false;
  out.WriteString("q\n");
  out.WriteStdString(matrix.ToContentString());
  out.WriteString(" cm\n");
  return true;
}

}  // namespace Core
