#include "common/math/round.h"

#include <cmath>

#include "single.h"

namespace Math {

int Round(float x) {
  const double v = x;
  return Detail::SaturateToInt(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5));
}

}  // namespace Math
