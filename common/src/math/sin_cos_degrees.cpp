#include "common/math/sin_cos_degrees.h"

#include <cmath>

#include "single.h"

namespace Math {

using Detail::Single;

SineCosine SinCosDegrees(float degrees) {
  const float turns = Single(static_cast<double>(degrees) / 360.0);
  const float reduced = Single(degrees - std::floor(static_cast<double>(turns)) * 360.0);
  if (reduced == 0) return {0, 1};
  if (reduced == 90) return {1, 0};
  if (reduced == 180) return {0, -1};
  if (reduced == 270) return {-1, 0};
  constexpr float kRadiansPerDegree = 0.017453292f;
  const double radians = Single(static_cast<double>(reduced) * kRadiansPerDegree);
  return {Single(std::sin(radians)), Single(std::cos(radians))};
}

}  // namespace Math
