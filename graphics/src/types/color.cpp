#include "graphics/color.h"

#include <cmath>

#include "types/float_math.h"

namespace Graphics {

namespace {
float Clamp01(float v) {
  if (v < 0.0f) return 0.0f;
  if (v > 1.0f) return 1.0f;
  return v;
}

std::uint32_t PackChannel(float channel) {
  const float scaled = channel * 255.0f;
  if (std::fabs(scaled) < 8388608.0f) return static_cast<std::uint32_t>(FloatMath::RoundHalfEvenToInt(scaled)) & 0xFFu;
  return FloatMath::LowByte(scaled);  // already integral, or not a number
}

// The four channels side by side in one register: packing runs once per pixel wherever colours
// are converted, and the lanes compute what PackChannel computes, operation for operation.
using Lanes = float __attribute__((vector_size(16)));
using IntLanes = std::int32_t __attribute__((vector_size(16)));

// RoundHalfEvenToInt of each lane, as PackChannel takes it; false when a lane is 2^23 or more in
// magnitude, or not a number, which only PackChannel handles.
bool RoundLanesHalfEven(Lanes scaled, IntLanes& rounded) {
  const Lanes limit = {8388608.0f, 8388608.0f, 8388608.0f, 8388608.0f};
  const IntLanes inRange = (scaled < limit) & (scaled > -limit);
  if (!(inRange[0] & inRange[1] & inRange[2] & inRange[3])) return false;
  const Lanes half = {0.5f, 0.5f, 0.5f, 0.5f};
  const IntLanes one = {1, 1, 1, 1};
  const IntLanes truncated = __builtin_convertvector(scaled, IntLanes);  // toward zero, exact
  const Lanes rest = scaled - __builtin_convertvector(truncated, Lanes);  // exact, in (-1, 1)
  const IntLanes odd = -(truncated & one);  // all bits set where odd; comparisons answer the same way
  const IntLanes up = (rest > half) | ((rest == half) & odd);
  const IntLanes down = (rest < -half) | ((rest == -half) & odd);
  rounded = truncated - up + down;
  return true;
}
}  // namespace

Color::Color(float red, float green, float blue, float alpha)
    : r(Clamp01(red)), g(Clamp01(green)), b(Clamp01(blue)), a(Clamp01(alpha)) {}

Color::Color(std::uint32_t argb)
    : r(static_cast<float>((argb >> 16) & 0xFFu) / 255.0f),
      g(static_cast<float>((argb >> 8) & 0xFFu) / 255.0f),
      b(static_cast<float>(argb & 0xFFu) / 255.0f),
      a(static_cast<float>(argb >> 24) / 255.0f) {}

std::uint32_t Color::ToARGB() const {
  const Lanes channels = {a, r, g, b};
  const Lanes scale = {255.0f, 255.0f, 255.0f, 255.0f};
  IntLanes packed;
  if (!RoundLanesHalfEven(channels * scale, packed)) {
    return PackChannel(a) << 24 | PackChannel(r) << 16 | PackChannel(g) << 8 | PackChannel(b);
  }
  const auto low = [&](int lane) { return static_cast<std::uint32_t>(packed[lane]) & 0xFFu; };
  return low(0) << 24 | low(1) << 16 | low(2) << 8 | low(3);
}

float Color::GetLuminosity() const { return 0.3f * r + 0.59f * g + 0.11f * b; }

void Color::Premultiply() {
  r *= a;
  g *= a;
  b *= a;
}

void Color::UnPremultiply() {
  if (a > 0.0f) {
    r /= a;
    g /= a;
    b /= a;
  }
}

}  // namespace Graphics
