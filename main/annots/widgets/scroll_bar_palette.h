#pragma once
// The colours the scroll bar of list boxes, drop-down lists and multiline text fields paints
// itself with (0xAARRGGBB): see-through, so the field's text shows under the bar.

#include <cstdint>

namespace Annots::ScrollBarPalette {

inline constexpr std::uint32_t kArrow = 0x8F445171u;
// The horizontal gradient of the arrow boxes and the thumb, left edge to right edge.
inline constexpr std::uint32_t kGradientLeft = 0x8FEDF0F4u;
inline constexpr std::uint32_t kGradientRight = 0x8FC6D1DFu;
// Outline of the arrow boxes and the thumb.
inline constexpr std::uint32_t kBoxOutline = 0x8F616F95u;
inline constexpr std::uint32_t kTrackFill = 0x89FFFFFFu;
inline constexpr std::uint32_t kTrackOutline = 0x8FCDCFD1u;

}  // namespace Annots::ScrollBarPalette
