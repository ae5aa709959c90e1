#pragma once
// Lengths of the word-processing writers: centimetres in, twips and points out. 28.35 points per
// centimetre (not 72 / 2.54) and 566.92914 twips, the float factors used in double precision, so
// that sizes match what the documents were always written with.

#include <cmath>
#include <cstdint>

namespace Converter {

// Centimetres per point of the page transforms, held in single precision.
inline constexpr float kCentimetresPerPoint = 0.0352777f;

inline constexpr double kTwipsPerCentimetre = static_cast<double>(566.92914f);
inline constexpr double kPointsPerCentimetre = static_cast<double>(28.35f);

inline float CentimetresToTwips(float cm) { return static_cast<float>(std::floor(cm * kTwipsPerCentimetre + 0.5)); }
inline float TwipsToCentimetres(float twips) { return static_cast<float>(twips / kTwipsPerCentimetre); }
inline float CentimetresToPoints(float cm) { return static_cast<float>(cm * kPointsPerCentimetre); }
inline float PointsToCentimetres(float points) { return static_cast<float>(points / kPointsPerCentimetre); }
inline float PointsToTwips(float points) { return points * 20.0f; }

// Property n (from 1) of a writer's 32-bit mask; n = 0 is no property.
inline void SetPropertyBit(std::uint32_t& mask, int n) {
  if (n >= 1 && n <= 32) mask |= 1u << (n - 1);
}
inline bool HasPropertyBit(std::uint32_t mask, int n) { return n >= 1 && n <= 32 && (mask >> (n - 1) & 1u) != 0; }

}  // namespace Converter
