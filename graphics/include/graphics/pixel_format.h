#pragma once
// Pixel formats of bitmaps and surfaces and what each one holds.

#include <cstdint>

namespace Graphics {

struct PixelFormat {
  enum Enum : std::int32_t {
    Undefined = 0,
    RGB24 = 1,  // bytes blue, green, red
    PARGB32 = 2,  // 0xAARRGGBB, colour premultiplied by alpha
    ARGB32 = 3,  // 0xAARRGGBB, straight
    RGB32 = 4,  // 0x..RRGGBB, top byte ignored
    Alpha8 = 5,  // one byte of coverage or alpha
    Indexed8 = 6,  // one byte index into the palette
    Gray8 = 7,  // one byte of grey
    Alpha1 = 8,  // one bit of alpha, most significant bit first
    Indexed1 = 9,  // one bit index into a two-entry palette
    Gray1 = 10,  // one bit, black or white
  };

  // Values outside the list answer -1 bits and no to every other query.
  static int GetBitsPerPixel(Enum format);
  static bool HasAlpha(Enum format);
  static bool IsIndexed(Enum format);
  static bool IsPremultiplied(Enum format);
};

}  // namespace Graphics
