#pragma once
// Small helpers of the bitmap and pixel tests: bitmaps filled from a list of pixel values, pixels
// read back one at a time, and the text of a raised Graphics::Exception.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "graphics/exception.h"

namespace PixelTest {

using namespace Graphics;

// The pixel at (x, y) of a locked block, as an integer: 32-bit values, 24-bit 0x00RRGGBB, bytes,
// or single bits.
inline std::uint32_t PixelAt(const LockedData& locked, PixelFormat::Enum format, int x, int y) {
  const std::uint8_t* row = locked.data + static_cast<std::ptrdiff_t>(y) * locked.stride;
  switch (PixelFormat::GetBitsPerPixel(format)) {
    case 32: {
      std::uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
    case 24: return static_cast<std::uint32_t>(row[3 * x + 2]) << 16 | row[3 * x + 1] << 8 | row[3 * x];
    case 8: return row[x];
    default: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
  }
}

inline void SetPixelAt(const LockedData& locked, PixelFormat::Enum format, int x, int y, std::uint32_t v) {
  std::uint8_t* row = locked.data + static_cast<std::ptrdiff_t>(y) * locked.stride;
  switch (PixelFormat::GetBitsPerPixel(format)) {
    case 32: std::memcpy(row + 4 * x, &v, 4); break;
    case 24:
      row[3 * x] = static_cast<std::uint8_t>(v);
      row[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
      break;
    case 8: row[x] = static_cast<std::uint8_t>(v); break;
    default: {
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
      row[x >> 3] = static_cast<std::uint8_t>(v ? row[x >> 3] | bit : row[x >> 3] & ~bit);
    }
  }
}

// A bitmap whose pixel (x, y) is value(x, y).
inline std::shared_ptr<Bitmap> MakeBitmap(PixelFormat::Enum format, int width, int height,
                                          const std::function<std::uint32_t(int, int)>& value) {
  auto bitmap = NewShared<Bitmap>(Size<int>(width, height), format, 96.0f, 96.0f);
  const LockedData locked = bitmap->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) SetPixelAt(locked, format, x, y, value(x, y));
  }
  bitmap->Unlock();
  return bitmap;
}

// A one-row bitmap of the listed pixels.
inline std::shared_ptr<Bitmap> RowBitmap(PixelFormat::Enum format, const std::vector<std::uint32_t>& pixels) {
  return MakeBitmap(format, static_cast<int>(pixels.size()), 1, [&](int x, int) { return pixels[x]; });
}

inline std::uint32_t Pixel(Bitmap& bitmap, int x, int y) {
  const LockedData locked = bitmap.Lock(nullptr, LockMode::Read);
  const std::uint32_t v = PixelAt(locked, bitmap.GetPixelFormat(), x, y);
  bitmap.Unlock();
  return v;
}

inline std::vector<std::uint32_t> Row(Bitmap& bitmap, int y) {
  std::vector<std::uint32_t> row;
  for (int x = 0; x < bitmap.GetWidth(); ++x) row.push_back(Pixel(bitmap, x, y));
  return row;
}

// The text of the Graphics::Exception that `action` raises, or "" when it raises none.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace PixelTest
