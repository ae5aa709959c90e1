#pragma once
// Numeric conventions of the float geometry: values are stored as floats, formulas are
// evaluated in double precision, and every stored result is rounded to float once.

#include <climits>
#include <cmath>

namespace Math::Detail {

inline float Single(double value) { return static_cast<float>(value); }

// Tolerances are the float values of their decimal constants, compared in double.
inline constexpr double kEmptyTolerance = static_cast<double>(0.0001f);
inline constexpr double kLineTolerance = static_cast<double>(0.001f);
inline constexpr double kMatrixTolerance = static_cast<double>(0.01f);

// Float-to-int conversion without undefined behaviour: truncates toward zero and
// saturates at the int range; NaN gives 0.
inline int SaturateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace Math::Detail
