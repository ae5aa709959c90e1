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
}  // namespace

Color::Color(float red, float green, float blue, float alpha)
    : r(Clamp01(red)), g(Clamp01(green)), b(Clamp01(blue)), a(Clamp01(alpha)) {}

Color::Color(std::uint32_t argb)
    : r(static_cast<float>((argb >> 16) & 0xFFu) / 255.0f),
      g(static_cast<float>((argb >> 8) & 0xFFu) / 255.0f),
      b(static_cast<float>(argb & 0xFFu) / 255.0f),
      a(static_cast<float>(argb >> 24) / 255.0f) {}

std::uint32_t Color::ToARGB() const {
  return PackChannel(a) << 24 | PackChannel(r) << 16 | PackChannel(g) << 8 | PackChannel(b);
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
