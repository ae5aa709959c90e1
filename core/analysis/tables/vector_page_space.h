#pragma once
// Page-space tests shared by the visitors that analyse a vector image: every point of a path is
// mapped through the image's matrix before it is compared.

#include <memory>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Core {

class CPE_Rect;
class VectorImage;

inline Math::Point MapPoint(const Math::Matrix& matrix, float x, float y) {
  Math::Point point(x, y);
  return matrix.TransformPoint(point);
}

// A step is axis-aligned when it keeps x or y exactly.
inline bool IsAxisStep(const Math::Point& from, const Math::Point& to) { return from.x == to.x || from.y == to.y; }

// Rectangles stay axis-aligned under a matrix without shear turned by a whole number of quarter turns.
bool KeepsRectanglesAxisAligned(const Math::Matrix& matrix);

// The rectangle element in page space, bottom-up with left <= right.
Math::Rectangle MapRect(const Math::Matrix& matrix, const CPE_Rect& rect);

// Painted by stroking alone ("S" or "s").
bool IsStrokeOnly(const VectorImage& image);

// A new empty image with a copy of the source's graphics parameters and the given paint kind.
std::unique_ptr<VectorImage> MakeEmptyLike(const VectorImage& source, int paintKind);

}  // namespace Core
