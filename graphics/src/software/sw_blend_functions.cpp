#include "software/sw_blend_functions.h"

#include <algorithm>
#include <cmath>

namespace Graphics {

namespace {

using Channel = std::int32_t;

inline Channel Byte(std::uint32_t p, int shift) { return static_cast<Channel>((p >> shift) & 0xFFu); }

// Applies a per-channel function to blue, green and red; the result's alpha byte is kept.
template <Channel (*F)(Channel, Channel)>
void Separable(const std::uint32_t* backdrop, const std::uint32_t* source, std::uint32_t* result) {
  std::uint32_t out = *result & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= (static_cast<std::uint32_t>(F(Byte(*backdrop, shift), Byte(*source, shift))) & 0xFFu) << shift;
  }
  *result = out;
}

Channel Normal(Channel, Channel s) { return s; }
Channel Multiply(Channel c, Channel s) { return c * s / 255; }
Channel Screen(Channel c, Channel s) { return c + s - c * s / 255; }
Channel HardLight(Channel c, Channel s) {
  if (s < 128) return c * (2 * s) / 255;
  const Channel s2 = 2 * s - 255;
  return c + s2 - c * s2 / 255;
}
Channel Overlay(Channel c, Channel s) { return HardLight(s, c); }
Channel Darken(Channel c, Channel s) { return std::min(c, s); }
Channel Lighten(Channel c, Channel s) { return std::max(c, s); }
Channel ColorBurn(Channel c, Channel s) {
  if (s == 0) return 0;
  return 255 - std::min<Channel>(255, (255 - c) * 255 / s);
}
Channel ColorDodge(Channel c, Channel s) {
  if (s == 255) return 255;
  return std::min<Channel>(255, c * 255 / (255 - s));
}
Channel SoftLight(Channel c, Channel s) {
  if (s <= 127) return c - (255 - 2 * s) * (255 - c) * c / 65025;
  const double x = c / 255.0;
  const double d = x <= 0.25 ? ((16 * x - 12) * x + 4) * x : std::sqrt(x);
  const Channel dc = static_cast<Channel>(d * 255.0);
  return c + (dc - c) * (2 * s - 255) / 255;
}
Channel Difference(Channel c, Channel s) { return std::abs(c - s); }
Channel Exclusion(Channel c, Channel s) { return c + s - 2 * c * s / 255; }

// Non-separable modes on red, green, blue in 0..1.
struct Rgb {
  double r, g, b;
};

Rgb ToRgb(std::uint32_t p) { return {Byte(p, 16) / 255.0, Byte(p, 8) / 255.0, Byte(p, 0) / 255.0}; }
double Lum(const Rgb& x) { return 0.3 * x.r + 0.59 * x.g + 0.11 * x.b; }
double Sat(std::uint32_t p) {
  const Channel r = Byte(p, 16), g = Byte(p, 8), b = Byte(p, 0);
  return (std::max({r, g, b}) - std::min({r, g, b})) / 255.0;
}

Rgb ClipColor(Rgb x) {
  const double l = Lum(x);
  const double n = std::min({x.r, x.g, x.b});
  const double m = std::max({x.r, x.g, x.b});
  if (n < 0) {
    x.r = l + (x.r - l) * l / (l - n);
    x.g = l + (x.g - l) * l / (l - n);
    x.b = l + (x.b - l) * l / (l - n);
  }
  if (m > 1) {
    x.r = l + (x.r - l) * (1 - l) / (m - l);
    x.g = l + (x.g - l) * (1 - l) / (m - l);
    x.b = l + (x.b - l) * (1 - l) / (m - l);
  }
  return x;
}

Rgb SetLum(Rgb x, double l) {
  const double d = l - Lum(x);
  x.r += d;
  x.g += d;
  x.b += d;
  return ClipColor(x);
}

Rgb SetSat(Rgb x, double s) {
  double* c[3] = {&x.r, &x.g, &x.b};
  std::sort(c, c + 3, [](const double* a, const double* b) { return *a < *b; });
  double& mn = *c[0];
  double& mid = *c[1];
  double& mx = *c[2];
  if (mx > mn) {
    mid = (mid - mn) * s / (mx - mn);
    mx = s;
  } else {
    mid = 0;
    mx = 0;
  }
  mn = 0;
  return x;
}

std::uint32_t ToByte(double v) {
  if (v > 1) return 255;
  if (v < 0) return 0;
  // Halves to even, whatever rounding mode the pipeline has switched to.
  const double scaled = v * 255.0;
  double r = std::floor(scaled + 0.5);
  if (r - scaled == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
  return static_cast<std::uint32_t>(r);
}

void Store(const Rgb& x, std::uint32_t* result) {
  *result = (*result & 0xFF000000u) | ToByte(x.r) << 16 | ToByte(x.g) << 8 | ToByte(x.b);
}

void Hue(const std::uint32_t* cb, const std::uint32_t* cs, std::uint32_t* result) {
  Store(SetLum(SetSat(ToRgb(*cs), Sat(*cb)), Lum(ToRgb(*cb))), result);
}
void Saturation(const std::uint32_t* cb, const std::uint32_t* cs, std::uint32_t* result) {
  Store(SetLum(SetSat(ToRgb(*cb), Sat(*cs)), Lum(ToRgb(*cb))), result);
}
void Color(const std::uint32_t* cb, const std::uint32_t* cs, std::uint32_t* result) {
  Store(SetLum(ToRgb(*cs), Lum(ToRgb(*cb))), result);
}
void Luminosity(const std::uint32_t* cb, const std::uint32_t* cs, std::uint32_t* result) {
  Store(SetLum(ToRgb(*cb), Lum(ToRgb(*cs))), result);
}

constexpr SwBlendFunction kFunctions[16] = {
    Separable<Normal>,
    Separable<Multiply>,
    Separable<Screen>,
    Separable<Overlay>,
    Separable<Darken>,
    Separable<Lighten>,
    Separable<ColorBurn>,
    Separable<ColorDodge>,
    Separable<HardLight>,
    Separable<SoftLight>,
    Separable<Difference>,
    Separable<Exclusion>,
    Hue,
    Saturation,
    Color,
    Luminosity,
};

}  // namespace

SwBlendFunction GetSwBlendFunction(std::int32_t blendMode) {
  if (blendMode < 0 || blendMode > 15) return kFunctions[0];
  return kFunctions[blendMode];
}

}  // namespace Graphics
