#pragma once
// The colour of a widget's text as its default appearance (DA) sets it, packed 0xAARRGGBB (red in
// bits 16 to 23). A type of its own: an annotation's colour is packed the other way round
// (0x00BBGGRR, red in the low byte), and one must not pass for the other.

#include <cstdint>

namespace Core {

struct TextColor {
  constexpr TextColor() = default;
  explicit constexpr TextColor(std::uint32_t packed) : argb(packed) {}
  constexpr std::uint8_t Red() const { return static_cast<std::uint8_t>(argb >> 16); }
  constexpr std::uint8_t Green() const { return static_cast<std::uint8_t>(argb >> 8); }
  constexpr std::uint8_t Blue() const { return static_cast<std::uint8_t>(argb); }
  bool operator==(const TextColor&) const = default;

  std::uint32_t argb = 0xFF000000u;
};

}  // namespace Core
