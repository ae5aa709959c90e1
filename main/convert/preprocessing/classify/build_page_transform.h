#pragma once
// The map from page space to a converter's output space: points scaled to the output unit, y
// mirrored so that it grows downwards, turned back by the page rotation, and the turned crop box
// moved to the origin.

#include "common/math/matrix.h"
#include "common/math/rectangle.h"

namespace Converter::Preprocessing {

// `unitScale` is output units per point; `zoom` 1 keeps the page's size.
Math::Matrix BuildPageTransform(float unitScale, int rotation, const Math::Rectangle& cropBox, bool mirror, float zoom);

}  // namespace Converter::Preprocessing
