#pragma once
// Sine and cosine of an angle in degrees, exact at quarter turns.

namespace Math {

struct SineCosine {
  float sin = 0;
  float cos = 1;
};

// The angle is reduced to [0, 360) first; 0, 90, 180 and 270 give exact values, so -90
// and 270 agree and 450 gives the values of 90. Other angles go through radians in float.
SineCosine SinCosDegrees(float degrees);

}  // namespace Math
