#pragma once
// Row converters between pixel formats. A converter reads `count` pixels of its source format
// from `source` (1-bit sources from bit `sourceBit` on, the first pixel of a byte being its most
// significant bit) and writes them in its target format from the start of `destination`; 1-bit
// targets set or clear one bit per pixel and leave the other bits of the byte.
//
// Grey is (green * 151 + red * 77 + blue * 28) >> 8; un-premultiplying a channel is
// channel * 256 / (alpha + 1), low 8 bits. Indexed sources have no converter of their own: they
// are expanded through their palette into 32-bit straight colour first (ExpandIndexedRow).

#include <cstdint>

#include "graphics/palette.h"
#include "graphics/pixel_format.h"

namespace Graphics {

using RowConverter = void (*)(const std::uint8_t* source, int sourceBit, std::uint8_t* destination, int count);

struct RowConversion {
  enum Kind {
    Convert,  // `convert` does it
    Bad,  // the formats cannot be converted: "Bad format conversion"
    None,  // the target is no pixel format: rows stay as they are
  };
  Kind kind;
  RowConverter convert;
};

RowConversion GetRowConversion(PixelFormat::Enum from, PixelFormat::Enum to);

// As GetRowConversion, raising "Bad format conversion" for the Bad kind.
RowConversion GetRowConversionOrThrow(PixelFormat::Enum from, PixelFormat::Enum to);

// Expands `count` indices of an Indexed8 or Indexed1 row into straight 0xAARRGGBB colours;
// indices without a palette entry give opaque black.
void ExpandIndexedRow(PixelFormat::Enum format, const Palette* palette, const std::uint8_t* source, int sourceBit,
                      std::uint32_t* destination, int count);

}  // namespace Graphics
