#pragma once
// Blend modes of render targets: the blend functions of the PDF transparency model.
// ColorBurn comes before ColorDodge here, the reverse of the PDF standard's listing.

#include <cstdint>

namespace Graphics {

struct BlendMode {
  enum Enum : std::int32_t {
    Normal = 0,
    Multiply = 1,
    Screen = 2,
    Overlay = 3,
    Darken = 4,
    Lighten = 5,
    ColorBurn = 6,
    ColorDodge = 7,
    HardLight = 8,
    SoftLight = 9,
    Difference = 10,
    Exclusion = 11,
    Hue = 12,
    Saturation = 13,
    Color = 14,
    Luminosity = 15,
  };
};

}  // namespace Graphics
