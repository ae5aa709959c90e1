#pragma once
// Geometry shared by the elements drawn in the unit square under their matrix (images, sh).

#include <memory>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"

namespace Graphics {
class Geometry;
}

namespace Core {

class OutputBuffer;

// The point mapped back through the matrix lies in [0, 1] x [0, 1]; false for a matrix without
// inverse.
bool UnitSquareContains(const Math::Matrix& matrix, const Math::Point& point);
// The rectangle's corners through the matrix as a closed figure.
std::shared_ptr<Graphics::Geometry> MappedRectangleGeometry(const Math::Matrix& matrix, const Math::Rectangle& rect);
// The axis-aligned bounds of the tetragon's corners.
Math::Rectangle TetragonBounds(const Math::Tetragon& tetragon);
// Writes "q <matrix> cm" when the matrix is not the identity; whether it did, so that the caller
// closes with "Q".
bool WriteMatrixOpen(OutputBuffer& out, const Math::Matrix& matrix);

}  // namespace Core
