#pragma once
// A colour as four floats red, green, blue, alpha, each meant to lie in 0..1; straight (not
// premultiplied) unless a caller premultiplies it.

#include <cstdint>

namespace Graphics {

struct Color {
  float r;
  float g;
  float b;
  float a;

  // Opaque black.
  Color() : r(0), g(0), b(0), a(1) {}
  // Each channel is clamped to 0..1.
  Color(float red, float green, float blue, float alpha);
  // From 0xAARRGGBB: each 8-bit channel divided by 255.
  explicit Color(std::uint32_t argb);

  // Packs to 0xAARRGGBB: each channel times 255, rounded to nearest with ties to even, low 8 bits.
  std::uint32_t ToARGB() const;

  // 0.3 red + 0.59 green + 0.11 blue.
  float GetLuminosity() const;

  // Multiplies red, green and blue by alpha, in place.
  void Premultiply();
  // Divides red, green and blue by alpha when alpha is above 0, in place; otherwise no change.
  void UnPremultiply();

  // Exact comparison of the four floats.
  friend bool operator==(const Color& l, const Color& r) {
    return l.r == r.r && l.g == r.g && l.b == r.b && l.a == r.a;
  }
  friend bool operator!=(const Color& l, const Color& r) { return !(l == r); }
};

}  // namespace Graphics
