/*
 * Provides the matrix, paint and image helpers that the path visitors share.
 */
#include "core/analysis/tables/vector_page_space.h"

#include <memory>

#include "core/content/elements/pe_rect.h"
#include "core/content/elements/vector_image.h"

namespace Core {

// Angles are compared exactly, so a turn of 90.5 degrees fails.
bool KeepsRectanglesAxisAligned(const Math::Matrix& matrix) {
  const Math::MatrixComponents parts = matrix.Decompose();
  if (parts.shear != 0) return false;
  for (const float angle : {0.f, 90.f, 180.f, 270.f, 360.f, -90.f, -180.f, -270.f, -360.f}) {
    if (parts.rotation == angle) return true;
  }
  return false;
}

// A negative size or a flipping matrix swaps edges, which Normalize puts right: under an identity
// matrix, y 10 with height -4 gives top 6 and bottom 10, then top 10 and bottom 6.
Math::Rectangle MapRect(const Math::Matrix& matrix, const CPE_Rect& rect) {
  Math::Rectangle mapped(rect.GetX(), rect.GetY() + rect.GetHeight(), rect.GetX() + rect.GetWidth(), rect.GetY());
  matrix.TransformRectangle(mapped);
  mapped.Normalize();
  return mapped;
}

bool IsStrokeOnly(const VectorImage& image) {
  return image.GetPaintKind() == EPK_Stroke || image.GetPaintKind() == EPK_CloseStroke;
}

std::unique_ptr<VectorImage> MakeEmptyLike(const VectorImage& source, int paintKind) {
  auto image = std::make_unique<VectorImage>(source.GetParams());
  image->SetPaintKind(paintKind);
  return image;
}

}  // namespace Core
