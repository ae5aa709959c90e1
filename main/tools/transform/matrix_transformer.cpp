#include "main/tools/transform/matrix_transformer.h"

#include <algorithm>

#include "main/tools/edit/get_page_return_offset.h"

namespace Tools {

void MatrixTransformer::BeginDrag(const Math::Point& point, bool pickAnchor) {
  Transformer::BeginDrag(point, pickAnchor);
  start_ = *target_;
}

void MatrixTransformer::Drag(const Math::Point& point) {
  *target_ = start_;
  target_->Translate(point.x - GetDragStart().x, point.y - GetDragStart().y, false);
}

void MatrixTransformer::EndDrag(const Math::Point&, const Math::Rectangle& limits) {
  SetDragging(false);
  KeepOnPage(limits, *target_);
}

Math::Rectangle MatrixTransformer::GetBound() const {
  Math::Rectangle bound = MapUnitSquare(*target_).GetBound();
  bound.Normalize();
  return bound;
}

Math::Point MatrixTransformer::GetCenter() const {
  Math::Point centre(0.5f, 0.5f);
  return target_->TransformPoint(centre);
}

Math::Point MatrixTransformer::KeepOnPage(const Math::Rectangle& limits, Math::Matrix& matrix) {
  Math::Tetragon outline = MapUnitSquare(matrix);
  const float left = std::min(limits.left, limits.right);
  const float bottom = std::min(limits.bottom, limits.top);
  outline.Offset(-left, -bottom);
  const Math::Point offset = GetPageReturnOffset(limits.GetSize(), outline);
  if (offset.x != 0 || offset.y != 0) matrix.Translate(offset.x, offset.y, false);
  return offset;
}

}  // namespace Tools
