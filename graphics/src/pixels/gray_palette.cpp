#include "pixels/gray_palette.h"

namespace Graphics {

std::vector<std::uint32_t> GrayPaletteEntries(int bitsPerPixel) {
  if (bitsPerPixel == 1) return {0xFF000000u, 0xFFFFFFFFu};
  if (bitsPerPixel != 8) return {};
  std::vector<std::uint32_t> entries(256);
  for (std::uint32_t i = 0; i < 256; ++i) entries[i] = 0xFF000000u + i * 0x010101u;
  return entries;
}

std::shared_ptr<Palette> MakeGrayPalette(int bitsPerPixel) {
  const std::vector<std::uint32_t> entries = GrayPaletteEntries(bitsPerPixel);
  if (entries.empty()) return nullptr;
  return std::make_shared<Palette>(entries.data(), static_cast<unsigned int>(entries.size()));
}

}  // namespace Graphics
