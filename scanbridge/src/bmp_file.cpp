#include "bmp_file.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/atomic_file.h"

namespace Twain {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::uint32_t PixelsPerMetre(int dpi) { return dpi > 0 ? static_cast<std::uint32_t>(std::lround(dpi / 0.0254)) : 0; }

}  // namespace

Platform::ErrorCode WriteBmpFile(const std::filesystem::path& path, const Bitmap& image, int xDpi, int yDpi) {
  const int bits = image.bitsPerPixel;
  if ((bits != 1 && bits != 8 && bits != 24) || image.width <= 0 || image.height < 0)
    return Platform::Error::InvalidParameter;
  const std::uint32_t paletteEntries = bits == 1 ? 2 : bits == 8 ? 256 : 0;
  const std::size_t stride = (static_cast<std::size_t>(image.width) * bits + 31) / 32 * 4;
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(image.height);
  const std::uint32_t offset = 14 + 40 + paletteEntries * 4;
  if (pixelBytes > 0xFFFFFFFFu - offset) return Platform::Error::InvalidParameter;

  std::vector<std::uint8_t> out;
  out.reserve(offset + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(offset + pixelBytes));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(image.width));
  Put32(out, static_cast<std::uint32_t>(image.height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, 0);  // no compression
  Put32(out, static_cast<std::uint32_t>(pixelBytes));
  Put32(out, PixelsPerMetre(xDpi));
  Put32(out, PixelsPerMetre(yDpi));
  Put32(out, paletteEntries);
  Put32(out, 0);
  if (bits == 1) {
    Put32(out, 0x00FFFFFF);  // a clear bit is white, a set bit black
    Put32(out, 0x00000000);
  } else if (bits == 8) {
    for (std::uint32_t i = 0; i < 256; ++i) Put32(out, i | i << 8 | i << 16);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.bytesPerLine;
    const std::size_t start = out.size();
    if (bits == 24) {
      for (int x = 0; x < image.width; ++x) {
        out.push_back(row[x * 3 + 2]);
        out.push_back(row[x * 3 + 1]);
        out.push_back(row[x * 3]);
      }
    } else {
      out.insert(out.end(), row, row + image.bytesPerLine);
    }
    out.resize(start + stride, 0);
  }

  Platform::AtomicFile file;
  if (const auto error = file.Create(path)) return error;
  if (const auto error = file.Write(out.data(), out.size())) return error;
  return file.Commit();
}

}  // namespace Twain
