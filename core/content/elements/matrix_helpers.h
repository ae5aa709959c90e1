#pragma once
// Conversions between the document geometry (Math) and the imaging library's types, and the
// rectangle mappings that drawing code uses to cull and to align with device pixels.

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "graphics/matrix.h"
#include "graphics/point.h"
#include "graphics/rect.h"

namespace Core {

// Plain copies of the six coefficients (two for a point); each fills `out` and returns it.
Graphics::Matrix& ToGraphicsMatrix(Graphics::Matrix& out, const Math::Matrix& matrix);
Math::Matrix& ToMathMatrix(Math::Matrix& out, const Graphics::Matrix& matrix);
Graphics::Point<float>& ToGraphicsPoint(Graphics::Point<float>& out, const Math::Point& point);

// True only for the exact identity: writers decide on "cm" by the exact coefficients, since
// Math::Matrix's comparison allows 0.01 and would drop a small shift or scale.
bool IsExactIdentity(const Math::Matrix& matrix);
// An inverse with finite coefficients exists.
bool IsInvertible(const Math::Matrix& matrix);

// The bounding box of the rectangle's four corners under the matrix, with left <= right and
// bottom <= top. Under the exact identity the rectangle comes back as it was, orientation kept.
Math::Rectangle TransformBounds(const Math::Matrix& matrix, const Math::Rectangle& rect);
// A rectangle of the imaging library (left, top, right, bottom) as a bottom-up rectangle.
Math::Rectangle ToNormalizedRect(const Graphics::Rect<float>& rect);
// The rectangle grown so that its image under the matrix has whole-pixel edges. A matrix that
// mixes scale and rotation terms (not a multiple of 90 degrees), or cannot be inverted, leaves
// it unchanged.
Math::Rectangle SnapRectToDevicePixels(const Math::Rectangle& rect, const Math::Matrix& matrix);

}  // namespace Core
