#pragma once
// The one pass behind every combination of two banded regions.

#include <vector>

#include "graphics/enumerations.h"

namespace Graphics {

// The run array of a (mode) b for two run arrays (see graphics/region.h); mode is Intersect,
// Union, Xor or Exclude. The result may still carry a leading or trailing gap band and a single
// band of a single interval: the Region constructor from runs tidies those.
// Raises "Not enough memory" when the output would not fit an int-indexed array.
std::vector<int> MergeRegionBands(const int* a, const int* b, CombineMode::Enum mode);

}  // namespace Graphics
