#pragma once
// The nearest multiple of `step`, halves away from zero (10.25 by 0.5 is 10.5, -10.25 is -10.5),
// computed in single precision as the converters' sizes are.

#include <cmath>

namespace Converter::Preprocessing {

inline float RoundToMultiple(float value, float step) {
  const float q = static_cast<float>(static_cast<double>(value) / static_cast<double>(step));
  const float whole = q >= 0.0f ? std::floor(static_cast<float>(q + 0.5f)) : std::ceil(static_cast<float>(q - 0.5f));
  return static_cast<float>(step * whole);
}

}  // namespace Converter::Preprocessing
