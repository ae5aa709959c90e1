#pragma once
// Palettes made up for bitmaps that have none: black and white for 1 bit, a grey ramp for 8.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/palette.h"

namespace Graphics {

// 1 bit: 0xFF000000 and 0xFFFFFFFF; 8 bits: 256 entries 0xFF000000 + i * 0x010101; other depths:
// no entries.
std::vector<std::uint32_t> GrayPaletteEntries(int bitsPerPixel);

// The same as a shared palette; an empty pointer for other depths.
std::shared_ptr<Palette> MakeGrayPalette(int bitsPerPixel);

}  // namespace Graphics
