#pragma once
// Rounding of float coordinates to integers, halves away from zero.

namespace Math {

// floor(x + 0.5) for x >= 0, ceil(x - 0.5) below; 2.5 gives 3 and -2.5 gives -3.
// Values beyond the int range saturate, NaN gives 0.
int Round(float x);

}  // namespace Math
