#pragma once
// The matrix from a page's space (points, y up, the crop box) to device pixels (y down, origin at
// the top-left corner of the turned page) for a zoom in per cent and a clockwise rotation.

#include "common/math/matrix.h"
#include "common/math/rectangle.h"

namespace View {

// The rotation is taken modulo 360 and must be a multiple of 90.
Math::Matrix PageDeviceMatrix(const Math::Rectangle& cropBox, int rotation, float zoom);

}  // namespace View
