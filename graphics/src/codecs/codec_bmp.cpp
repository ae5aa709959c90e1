// Windows bitmap files, read and written here: uncompressed and bit-field images of 1, 4, 8, 16,
// 24 and 32 bits (run-length compressed files fail to load); written uncompressed, bottom row
// first.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "codecs/codecs.h"
#include "pixels/gray_palette.h"

namespace Graphics {

namespace {
constexpr std::uint32_t kRgb = 0;  // uncompressed
constexpr std::uint32_t kBitFields = 3;  // uncompressed with channel masks
constexpr std::uint32_t kAlphaBitFields = 6;

std::uint32_t Get16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }
std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFFu);
  Put16(out, v >> 16);
}

void Require(bool ok) {
  if (!ok) ThrowFailedToLoad();
}

// One channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t maximum = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (!mask) return;
    while (!((mask >> shift) & 1u)) ++shift;
    maximum = mask >> shift;
  }
  std::uint32_t Of(std::uint32_t pixel, std::uint32_t absent) const {
    if (!mask) return absent;
    return static_cast<std::uint32_t>((static_cast<unsigned long long>((pixel & mask) >> shift) * 255 + maximum / 2) /
                                      maximum);
  }
};

std::vector<std::uint8_t> ReadWholeFile(std::FILE* file) {
  // No valid file within the size limit is larger than this.
  const long long limit = kMaxImagePixels * 4 + (1 << 20);
  std::vector<std::uint8_t> data;
  std::uint8_t chunk[65536];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
    data.insert(data.end(), chunk, chunk + n);
    if (static_cast<long long>(data.size()) > limit) ThrowFailedToLoad();
    if (n < sizeof chunk) break;
  }
  return data;
}
}  // namespace

ImageData DecodeBmp(std::FILE* file) {
  const std::vector<std::uint8_t> data = ReadWholeFile(file);
  const std::size_t size = data.size();
  Require(size >= 26 && data[0] == 'B' && data[1] == 'M');
  const std::uint8_t* d = data.data();
  const std::uint32_t pixelOffset = Get32(d + 10);
  const std::uint32_t headerSize = Get32(d + 14);
  Require(headerSize >= 12 && headerSize <= size - 14);
  const std::uint8_t* h = d + 14;
  long long width = 0;
  long long height = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  std::size_t paletteOffset = 14 + headerSize;
  std::size_t entrySize = 4;
  if (headerSize == 12) {
    width = Get16(h + 4);
    height = static_cast<std::int16_t>(Get16(h + 6));
    bits = Get16(h + 10);
    entrySize = 3;
  } else {
    Require(headerSize >= 40);
    width = static_cast<std::int32_t>(Get32(h + 4));
    height = static_cast<std::int32_t>(Get32(h + 8));
    bits = Get16(h + 14);
    compression = Get32(h + 16);
    colorsUsed = Get32(h + 32);
    if (compression == kBitFields || compression == kAlphaBitFields) {
      // Masks sit in the larger headers, or follow the 40-byte one.
      const std::size_t count = compression == kAlphaBitFields ? 4 : 3;
      const std::size_t at = headerSize >= 52 ? 14 + 40 : 14 + headerSize;
      Require(at + 4 * count <= size);
      for (std::size_t i = 0; i < count; ++i) masks[i] = Get32(d + at + 4 * i);
      if (headerSize >= 56) masks[3] = Get32(d + 14 + 52);
      if (headerSize < 52) paletteOffset += 4 * count;
    }
  }
  Require(compression == kRgb || compression == kBitFields || compression == kAlphaBitFields);
  Require(width > 0 && height != 0);
  const bool topDown = height < 0;
  if (topDown) height = -height;
  Require(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32);
  Require(compression == kRgb || bits == 16 || bits == 32);

  ImageData image;
  std::vector<std::uint32_t> palette;
  if (bits <= 8) {
    const std::size_t most = std::size_t{1} << bits;
    const std::size_t count = colorsUsed == 0 || colorsUsed > most ? most : colorsUsed;
    const std::size_t available = paletteOffset <= size ? (size - paletteOffset) / entrySize : 0;
    palette.resize(std::min(count, available));
    for (std::size_t i = 0; i < palette.size(); ++i) {
      const std::uint8_t* e = d + paletteOffset + i * entrySize;
      palette[i] = 0xFF000000u | static_cast<std::uint32_t>(e[2]) << 16 | static_cast<std::uint32_t>(e[1]) << 8 | e[0];
    }
  }
  PixelFormat::Enum format = PixelFormat::RGB24;
  if (bits == 1) {
    format = PixelFormat::Indexed1;
  } else if (bits <= 8) {
    format = PixelFormat::Indexed8;
  } else if (bits == 32) {
    const bool alpha = compression != kRgb && masks[3] != 0;
    format = alpha ? PixelFormat::ARGB32 : PixelFormat::RGB32;
  }
  AllocateImage(image, format, width, height);
  image.palette = std::move(palette);

  const long long fileStride = (width * bits + 31) / 32 * 4;
  Require(pixelOffset <= size && static_cast<long long>(size - pixelOffset) >= fileStride * height);
  if (bits == 16 && compression == kRgb) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  const bool plain32 =
      bits == 32 && (compression == kRgb || (masks[0] == 0x00FF0000u && masks[1] == 0x0000FF00u &&
                                             masks[2] == 0x000000FFu && (masks[3] == 0 || masks[3] == 0xFF000000u)));
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  for (long long y = 0; y < height; ++y) {
    const std::uint8_t* in = d + pixelOffset + fileStride * (topDown ? y : height - 1 - y);
    std::uint8_t* out = image.Row(static_cast<int>(y));
    if (bits == 1 || bits == 8 || bits == 24 || plain32) {
      std::memcpy(out, in, static_cast<std::size_t>(image.stride));
    } else if (bits == 4) {
      for (long long x = 0; x < width; ++x) out[x] = (in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0Fu;
    } else {
      const std::uint32_t bytes = bits / 8;
      for (long long x = 0; x < width; ++x) {
        const std::uint32_t pixel = bytes == 2 ? Get16(in + 2 * x) : Get32(in + 4 * x);
        std::uint8_t* p = out + (bits == 16 ? 3 : 4) * x;
        p[0] = static_cast<std::uint8_t>(blue.Of(pixel, 0));
        p[1] = static_cast<std::uint8_t>(green.Of(pixel, 0));
        p[2] = static_cast<std::uint8_t>(red.Of(pixel, 0));
        if (bits == 32) p[3] = static_cast<std::uint8_t>(alpha.Of(pixel, 255));
      }
    }
  }
  return image;
}

void EncodeBmp(const BitmapSource& source, std::FILE* file) {
  const PixelFormat::Enum format = source.GetPixelFormat();
  ImageData image;
  int bits = 0;
  switch (format) {
    case PixelFormat::RGB24:
      image = ReadImage(source, format);
      bits = 24;
      break;
    case PixelFormat::RGB32:
    case PixelFormat::ARGB32:
      image = ReadImage(source, format);
      bits = 32;
      break;
    case PixelFormat::PARGB32:
      image = ReadImage(source, PixelFormat::ARGB32);
      bits = 32;
      break;
    case PixelFormat::Indexed8:
    case PixelFormat::Gray8:
    case PixelFormat::Alpha8:
      image = ReadImage(source, format);
      if (format != PixelFormat::Indexed8 || image.palette.empty()) image.palette = GrayPaletteEntries(8);
      bits = 8;
      break;
    case PixelFormat::Indexed1:
    case PixelFormat::Gray1:
    case PixelFormat::Alpha1:
      image = ReadImage(source, format);
      if (format != PixelFormat::Indexed1 || image.palette.empty()) image.palette = GrayPaletteEntries(1);
      bits = 1;
      break;
    default: ThrowFailedToSave();
  }
  const std::size_t most = std::size_t{1} << std::min(bits, 8);
  if (bits <= 8 && image.palette.size() > most) image.palette.resize(most);
  const std::size_t paletteBytes = bits <= 8 ? image.palette.size() * 4 : 0;
  const long long fileStride = (static_cast<long long>(image.width) * bits + 31) / 32 * 4;
  const long long pixelBytes = fileStride * image.height;
  const long long offset = 14 + 40 + static_cast<long long>(paletteBytes);
  if (offset + pixelBytes > 0xFFFFFFFFLL) ThrowFailedToSave();
  auto perMetre = [](float dpi) {
    return dpi > 0 && dpi < 1e6f ? static_cast<std::uint32_t>(dpi / 0.0254f + 0.5f) : 0u;
  };

  std::vector<std::uint8_t> head;
  head.push_back('B');
  head.push_back('M');
  Put32(head, static_cast<std::uint32_t>(offset + pixelBytes));
  Put32(head, 0);
  Put32(head, static_cast<std::uint32_t>(offset));
  Put32(head, 40);
  Put32(head, static_cast<std::uint32_t>(image.width));
  Put32(head, static_cast<std::uint32_t>(image.height));  // positive: bottom row first
  Put16(head, 1);
  Put16(head, static_cast<std::uint32_t>(bits));
  Put32(head, kRgb);
  Put32(head, static_cast<std::uint32_t>(pixelBytes));
  Put32(head, perMetre(source.GetDpiX()));
  Put32(head, perMetre(source.GetDpiY()));
  Put32(head, bits <= 8 ? static_cast<std::uint32_t>(image.palette.size()) : 0);
  Put32(head, 0);
  if (bits <= 8) {
    for (std::uint32_t entry : image.palette) Put32(head, entry & 0x00FFFFFFu);
  }
  if (std::fwrite(head.data(), 1, head.size(), file) != head.size()) ThrowFailedToSave();
  std::vector<std::uint8_t> row(static_cast<std::size_t>(fileStride), 0);
  for (int y = image.height - 1; y >= 0; --y) {
    std::memcpy(row.data(), image.Row(y), static_cast<std::size_t>(image.stride));
    if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) ThrowFailedToSave();
  }
}

}  // namespace Graphics
