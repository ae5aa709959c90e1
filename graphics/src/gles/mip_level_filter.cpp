#include "gles/mip_level_filter.h"

#include <algorithm>

#include "base/error_texts.h"
#include "graphics/exception.h"

namespace Graphics {

Size<int> NextMipSize(const Size<int>& size) {
  return Size<int>(std::max(1, size.width / 2), std::max(1, size.height / 2));
}

bool CanReduceMipLevel(PixelFormat::Enum format) {
  switch (format) {
    case PixelFormat::RGB24:
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32:
    case PixelFormat::RGB32:
    case PixelFormat::Alpha8:
    case PixelFormat::Gray8: return true;
    default: return false;
  }
}

void ReduceMipLevel(PixelFormat::Enum format, const std::uint8_t* from, int fromPitch, const Size<int>& fromSize,
                    std::uint8_t* to, int toPitch) {
  int channels = 0;
  switch (format) {
    case PixelFormat::RGB24: channels = 3; break;
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32:
    case PixelFormat::RGB32: channels = 4; break;
    case PixelFormat::Alpha8:
    case PixelFormat::Gray8: channels = 1; break;
    default: throw Exception(ErrorText::BadFormatForDownsampling);
  }
  const Size<int> size = NextMipSize(fromSize);
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* row0 = from + static_cast<std::ptrdiff_t>(2 * y) * fromPitch;
    const std::uint8_t* row1 = 2 * y + 1 < fromSize.height ? row0 + fromPitch : row0;
    std::uint8_t* out = to + static_cast<std::ptrdiff_t>(y) * toPitch;
    for (int x = 0; x < size.width; ++x) {
      const int left = 2 * x * channels;
      const int right = 2 * x + 1 < fromSize.width ? left + channels : left;
      for (int c = 0; c < channels; ++c) {
        const int sum = row0[left + c] + row0[right + c] + row1[left + c] + row1[right + c];
        out[x * channels + c] = static_cast<std::uint8_t>(sum >> 2);
      }
    }
  }
}

}  // namespace Graphics
