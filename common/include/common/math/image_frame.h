#pragma once
// The frame of a placed image on the page.

#include "common/math/matrix.h"
#include "common/math/tetragon.h"

namespace Math {

// `placement` maps the unit square to the page. The square is grown by the page-space
// margins (turned into unit-square fractions by the placement's scales) and mapped.
Tetragon MakeImageFrame(float marginX, float marginY, const Matrix& placement);

}  // namespace Math
