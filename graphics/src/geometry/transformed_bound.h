#pragma once
// The bound of a rectangle under a matrix: the rectangle itself for the exact identity, otherwise
// the smallest rectangle holding its four mapped corners.

#include "graphics/matrix.h"
#include "graphics/rect.h"

namespace Graphics {

Rect<float> GetTransformedBound(const Matrix& matrix, const Rect<float>& rect);

}  // namespace Graphics
