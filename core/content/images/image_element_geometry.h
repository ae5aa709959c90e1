#pragma once
// Geometry shared by the two image elements: the unit square under an element matrix.

#include <memory>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"

namespace Graphics {
class Geometry;
}

namespace Core {

// The point mapped back through the matrix lies in [0, 1] x [0, 1]; false for a matrix without
// inverse.
bool UnitSquareContains(const Math::Matrix& matrix, const Math::Point& point);
// The rectangle's corners through the matrix as a closed figure.
std::shared_ptr<Graphics::Geometry> MappedRectangleGeometry(const Math::Matrix& matrix, const Math::Rectangle& rect);
// The axis-aligned bounds of the tetragon's corners.
Math::Rectangle TetragonBounds(const Math::Tetragon& tetragon);

}  // namespace Core
