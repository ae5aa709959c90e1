#include "common/math/round_to_decimals.h"

#include <cmath>

namespace Common {

double RoundToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  if (!std::isfinite(scaled) || scale == 0.0) return value;
  return std::round(scaled) / scale;
}

}  // namespace Common
