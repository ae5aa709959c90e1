#pragma once
// Single-precision arithmetic helpers of the library. The transcendental forms compute in double
// precision and round the result to single precision. Rounding is always explicit and never
// depends on the floating-point unit's current rounding mode (the software back end switches
// that mode around rasterisation).

#include <cmath>
#include <cstdint>

namespace Graphics::FloatMath {

inline constexpr float Epsilon = 1.1920929e-7f;  // 2^-23
inline constexpr float TwoPi = 6.2831855f;  // 2*pi rounded to single precision

inline float Abs(float v) { return static_cast<float>(std::fabs(static_cast<double>(v))); }
inline float Sin(float v) { return static_cast<float>(std::sin(static_cast<double>(v))); }
inline float Cos(float v) { return static_cast<float>(std::cos(static_cast<double>(v))); }
inline float Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Fmod(float x, float y) {
  return static_cast<float>(std::fmod(static_cast<double>(x), static_cast<double>(y)));
}

// Nearest integer, halves to even, for |v| < 2^23 (the caller checks the range). Branch-free on
// the data: colour packing runs it four times per pixel.
inline std::int32_t RoundHalfEvenToInt(float v) {
  const std::int32_t truncated = static_cast<std::int32_t>(v);  // toward zero, exact
  const float rest = v - static_cast<float>(truncated);  // exact, in (-1, 1)
  const std::int32_t odd = truncated & 1;
  const std::int32_t up = static_cast<std::int32_t>(rest > 0.5f) | (static_cast<std::int32_t>(rest == 0.5f) & odd);
  const std::int32_t down = static_cast<std::int32_t>(rest < -0.5f) | (static_cast<std::int32_t>(rest == -0.5f) & odd);
  return truncated + up - down;
}

// Nearest integer, halves to even.
inline float RoundHalfEven(float v) {
  // Floats of magnitude 2^23 or more are integers already (and NaN stays NaN).
  if (!(std::fabs(v) < 8388608.0f)) return v;
  return static_cast<float>(RoundHalfEvenToInt(v));
}

// The low 8 bits of an integral float, as its two's-complement integer would have them. Floats of
// magnitude 2^31 or more are multiples of 256; NaN and infinities give 0.
inline std::uint32_t LowByte(float integral) {
  if (!(std::fabs(integral) < 2147483648.0f)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(integral)) & 0xFFu;
}

// An integral float converted to int, saturating at the int range; NaN gives 0.
inline int SaturatedInt(float integral) {
  if (integral != integral) return 0;
  if (integral >= 2147483520.0f) return 2147483520;
  if (integral <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(integral);
}

}  // namespace Graphics::FloatMath
