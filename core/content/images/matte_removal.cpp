/*
 * Undoes a matte premultiplication so that an image can be drawn under its soft mask. RemoveMatte
 * has Converted copy both bitmaps into fixed layouts, so the pixel loop meets one format for each
 * and the bitmaps passed in stay unchanged. It then walks the colour copy, finds the matching
 * alpha in the mask copy and rewrites the pixel in place.
 */
#include "core/content/images/matte_removal.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "graphics/bitmap.h"
#include "graphics/exception.h"

namespace Core {

namespace {

// A copy of the bitmap in `format` (the imaging library converts); null when it cannot.
std::shared_ptr<Graphics::Bitmap> Converted(const std::shared_ptr<Graphics::Bitmap>& source,
                                            Graphics::PixelFormat::Enum format) {
  // A null source ends as null, just as a failed conversion does, so one test in RemoveMatte
  // covers both.
  if (!source) return nullptr;
  auto copy = std::make_shared<Graphics::Bitmap>(source->GetSize(), format, source->GetDpiX(), source->GetDpiY());
  try {
    copy->CopyFromBitmap(nullptr, source, nullptr);
  } catch (const Graphics::Exception&) {
    return nullptr;
  }
  return copy;
}

}  // namespace

std::shared_ptr<Graphics::Bitmap> RemoveMatte(const std::shared_ptr<Graphics::Bitmap>& image,
                                              const std::shared_ptr<Graphics::Bitmap>& mask, std::uint32_t matte) {
  auto colours = Converted(image, Graphics::PixelFormat::RGB32);
  const auto alphas = Converted(mask, Graphics::PixelFormat::Gray8);
  if (!colours || !alphas) return nullptr;
  const auto size = colours->GetSize();
  const auto maskSize = alphas->GetSize();
  if (size.width <= 0 || size.height <= 0 || maskSize.width <= 0 || maskSize.height <= 0) return nullptr;
  const Graphics::LockedData in = alphas->Lock(nullptr, Graphics::LockMode::Read);
  const Graphics::LockedData out = colours->Lock(
      nullptr, static_cast<Graphics::LockMode::Enum>(Graphics::LockMode::Read | Graphics::LockMode::Write));
  const int m[3] = {static_cast<int>((matte >> 16) & 0xFF), static_cast<int>((matte >> 8) & 0xFF),
                    static_cast<int>(matte & 0xFF)};
  for (int y = 0; y < size.height; ++y) {
    // The index stays below the mask's height because y is below the image's: with 100 image rows
    // and 50 mask rows, y = 99 reads row 49. The 64-bit product keeps large sizes from
    // overflowing.
    const std::int64_t maskY = static_cast<std::int64_t>(y) * maskSize.height / size.height;
    const std::uint8_t* alphaRow = in.data + static_cast<std::ptrdiff_t>(maskY) * in.stride;
    auto* row = reinterpret_cast<std::uint32_t*>(out.data + static_cast<std::ptrdiff_t>(y) * out.stride);
    for (int x = 0; x < size.width; ++x) {
      const int alpha = alphaRow[static_cast<std::int64_t>(x) * maskSize.width / size.width];
      // Alpha 0 would divide by zero, and at 255 the formula gives back the stored colour.
      if (alpha == 0 || alpha == 255) continue;
      std::uint32_t pixel = 0xFF000000u;
      for (int channel = 0; channel < 3; ++channel) {
        const int shift = 16 - 8 * channel;
        const int stored = static_cast<int>((row[x] >> shift) & 0xFF);
        // Matte 0, stored 64 and alpha 128 give 127.5, rounded to 128. Matte 255, stored 200 and
        // alpha 51 give 255 - 275 = -20, clamped to 0.
        const long value = std::clamp(m[channel] + std::lround((stored - m[channel]) * 255.0 / alpha), 0L, 255L);
        pixel |= static_cast<std::uint32_t>(value) << shift;
      }
      row[x] = pixel;
    }
  }
  colours->Unlock();
  alphas->Unlock();
  return colours;
}

}  // namespace Core
