#include "pixels/row_converters.h"

#include <cstring>

#include "base/error_texts.h"
#include "bitmaps/row_copy.h"
#include "graphics/exception.h"
#include "pixels/pixel_helpers.h"

namespace Graphics {

namespace {
// Readers give a pixel as a 32-bit value: 24-bit pixels as 0x00RRGGBB, 8-bit ones as the byte,
// 1-bit ones as 0 or 1.
using Reader = std::uint32_t (*)(const std::uint8_t*, int, int);
using Transform = std::uint32_t (*)(std::uint32_t);
using Writer = void (*)(std::uint8_t*, int, std::uint32_t);

std::uint32_t Read24(const std::uint8_t* row, int, int i) {
  const std::uint8_t* p = row + 3 * i;
  return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}
std::uint32_t Read32(const std::uint8_t* row, int, int i) {
  std::uint32_t v;
  std::memcpy(&v, row + 4 * i, 4);
  return v;
}
std::uint32_t Read8(const std::uint8_t* row, int, int i) { return row[i]; }
std::uint32_t Read1(const std::uint8_t* row, int bit, int i) {
  const int b = bit + i;
  return (row[b >> 3] >> (7 - (b & 7))) & 1u;
}

void Write24(std::uint8_t* row, int i, std::uint32_t v) {
  std::uint8_t* p = row + 3 * i;
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
}
void Write32(std::uint8_t* row, int i, std::uint32_t v) { std::memcpy(row + 4 * i, &v, 4); }
void Write8(std::uint8_t* row, int i, std::uint32_t v) { row[i] = static_cast<std::uint8_t>(v); }
void Write1(std::uint8_t* row, int i, std::uint32_t v) {
  const std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (i & 7));
  if (v) {
    row[i >> 3] |= bit;
  } else {
    row[i >> 3] &= static_cast<std::uint8_t>(~bit);
  }
}

std::uint32_t R(std::uint32_t v) { return (v >> 16) & 0xFFu; }
std::uint32_t G(std::uint32_t v) { return (v >> 8) & 0xFFu; }
std::uint32_t B(std::uint32_t v) { return v & 0xFFu; }
std::uint32_t Grey(std::uint32_t v) { return GreyOf(R(v), G(v), B(v)); }

std::uint32_t Same(std::uint32_t v) { return v; }
std::uint32_t Opaque(std::uint32_t v) { return v | 0xFF000000u; }
std::uint32_t Unpremultiplied(std::uint32_t v) { return UnpremultiplyPixel(v); }
std::uint32_t UnpremultipliedOpaque(std::uint32_t v) { return UnpremultiplyPixel(v) | 0xFF000000u; }
std::uint32_t UnpremultipliedGrey(std::uint32_t v) { return Grey(UnpremultiplyPixel(v)); }
std::uint32_t AlphaOf(std::uint32_t v) { return v >> 24; }
std::uint32_t AlphaSet(std::uint32_t v) { return (v >> 24) != 0; }
std::uint32_t NonZero(std::uint32_t v) { return v != 0; }
std::uint32_t PremultipliedWhiteBit(std::uint32_t v) { return (Grey(v) << 8) / ((v >> 24) + 1) > 128; }
std::uint32_t Premultiplied(std::uint32_t v) { return PremultiplyPixel(v); }
std::uint32_t GreySumBit(std::uint32_t v) { return G(v) * 151 + R(v) * 77 + B(v) * 28 > 33023; }
std::uint32_t AlphaToPremultipliedWhite(std::uint32_t a) { return a * 0x01010101u; }
std::uint32_t AlphaToStraightWhite(std::uint32_t a) { return a << 24 | 0x00FFFFFFu; }
std::uint32_t GreyToOpaque(std::uint32_t g) { return 0xFF000000u | g * 0x010101u; }
std::uint32_t BitToWhite(std::uint32_t b) { return b ? 0xFFFFFFFFu : 0u; }
std::uint32_t BitToStraightWhite(std::uint32_t b) { return b ? 0xFFFFFFFFu : 0x00FFFFFFu; }
std::uint32_t BitToByte(std::uint32_t b) { return b ? 255u : 0u; }
std::uint32_t BitToBlackOrWhite(std::uint32_t b) { return b ? 0xFFFFFFFFu : 0xFF000000u; }

template <Reader Read, Transform Apply, Writer Write>
void ConvertRow(const std::uint8_t* source, int sourceBit, std::uint8_t* destination, int count) {
  for (int i = 0; i < count; ++i) Write(destination, i, Apply(Read(source, sourceBit, i)));
}

template <int BytesPerPixel>
void CopyRow(const std::uint8_t* source, int, std::uint8_t* destination, int count) {
  std::memcpy(destination, source, static_cast<std::size_t>(count) * BytesPerPixel);
}

void CopyBitRow(const std::uint8_t* source, int sourceBit, std::uint8_t* destination, int count) {
  CopyBits(source, sourceBit, destination, 0, count);
}

constexpr RowConversion Bad{RowConversion::Bad, nullptr};

template <RowConverter Converter>
constexpr RowConversion Use() {
  return {RowConversion::Convert, Converter};
}

RowConversion From24(PixelFormat::Enum to) {
  switch (to) {
    case PixelFormat::RGB24: return Use<CopyRow<3>>();
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32:
    case PixelFormat::RGB32: return Use<ConvertRow<Read24, Opaque, Write32>>();
    case PixelFormat::Gray8: return Use<ConvertRow<Read24, Grey, Write8>>();
    default: return Bad;
  }
}

RowConversion FromPremultiplied(PixelFormat::Enum to) {
  switch (to) {
    case PixelFormat::RGB24: return Use<ConvertRow<Read32, Unpremultiplied, Write24>>();
    case PixelFormat::PARGB32: return Use<CopyRow<4>>();
    case PixelFormat::ARGB32: return Use<ConvertRow<Read32, Unpremultiplied, Write32>>();
    case PixelFormat::RGB32: return Use<ConvertRow<Read32, UnpremultipliedOpaque, Write32>>();
    case PixelFormat::Alpha8: return Use<ConvertRow<Read32, AlphaOf, Write8>>();
    case PixelFormat::Indexed8:
    case PixelFormat::Gray8: return Use<ConvertRow<Read32, UnpremultipliedGrey, Write8>>();
    case PixelFormat::Alpha1: return Use<ConvertRow<Read32, AlphaSet, Write1>>();
    case PixelFormat::Indexed1:
    case PixelFormat::Gray1: return Use<ConvertRow<Read32, PremultipliedWhiteBit, Write1>>();
    default: return Bad;
  }
}

RowConversion FromStraight(PixelFormat::Enum to) {
  switch (to) {
    case PixelFormat::RGB24: return Use<ConvertRow<Read32, Same, Write24>>();
    case PixelFormat::PARGB32: return Use<ConvertRow<Read32, Premultiplied, Write32>>();
    case PixelFormat::ARGB32: return Use<CopyRow<4>>();
    case PixelFormat::RGB32: return Use<ConvertRow<Read32, Opaque, Write32>>();
    case PixelFormat::Alpha8: return Use<ConvertRow<Read32, AlphaOf, Write8>>();
    case PixelFormat::Gray8: return Use<ConvertRow<Read32, Grey, Write8>>();
    case PixelFormat::Alpha1: return Use<ConvertRow<Read32, AlphaSet, Write1>>();
    default: return Bad;
  }
}

RowConversion FromRgb32(PixelFormat::Enum to) {
  switch (to) {
    case PixelFormat::RGB24: return Use<ConvertRow<Read32, Same, Write24>>();
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32: return Use<ConvertRow<Read32, Opaque, Write32>>();
    case PixelFormat::RGB32: return Use<CopyRow<4>>();
    case PixelFormat::Gray8: return Use<ConvertRow<Read32, Grey, Write8>>();
    case PixelFormat::Gray1: return Use<ConvertRow<Read32, GreySumBit, Write1>>();
    default: return Bad;
  }
}

RowConversion FromAlpha8(PixelFormat::Enum to) {
  switch (to) {
    case PixelFormat::PARGB32: return Use<ConvertRow<Read8, AlphaToPremultipliedWhite, Write32>>();
    case PixelFormat::ARGB32: return Use<ConvertRow<Read8, AlphaToStraightWhite, Write32>>();
    case PixelFormat::Alpha8: return Use<CopyRow<1>>();
    case PixelFormat::Alpha1: return Use<ConvertRow<Read8, NonZero, Write1>>();
    default: return Bad;
  }
}

RowConversion FromGray8(PixelFormat::Enum to) {
  switch (to) {
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32:
    case PixelFormat::RGB32: return Use<ConvertRow<Read8, GreyToOpaque, Write32>>();
    case PixelFormat::Indexed8:
    case PixelFormat::Gray8: return Use<CopyRow<1>>();
    case PixelFormat::Gray1: return Use<ConvertRow<Read8, NonZero, Write1>>();
    default: return Bad;
  }
}

RowConversion FromAlpha1(PixelFormat::Enum to) {
  switch (to) {
    case PixelFormat::PARGB32: return Use<ConvertRow<Read1, BitToWhite, Write32>>();
    case PixelFormat::ARGB32: return Use<ConvertRow<Read1, BitToStraightWhite, Write32>>();
    case PixelFormat::Alpha8:
    case PixelFormat::Gray8: return Use<ConvertRow<Read1, BitToByte, Write8>>();
    case PixelFormat::Alpha1:
    case PixelFormat::Indexed1: return Use<CopyBitRow>();
    default: return Bad;
  }
}

RowConversion FromGray1(PixelFormat::Enum to) {
  switch (to) {
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32:
    case PixelFormat::RGB32: return Use<ConvertRow<Read1, BitToBlackOrWhite, Write32>>();
    case PixelFormat::Gray8: return Use<ConvertRow<Read1, BitToByte, Write8>>();
    case PixelFormat::Indexed1:
    case PixelFormat::Gray1: return Use<CopyBitRow>();
    default: return Bad;
  }
}
}  // namespace

RowConversion GetRowConversion(PixelFormat::Enum from, PixelFormat::Enum to) {
  if (to < PixelFormat::RGB24 || to > PixelFormat::Gray1) return {RowConversion::None, nullptr};
  switch (from) {
    case PixelFormat::RGB24: return From24(to);
    case PixelFormat::PARGB32: return FromPremultiplied(to);
    case PixelFormat::ARGB32: return FromStraight(to);
    case PixelFormat::RGB32: return FromRgb32(to);
    case PixelFormat::Alpha8: return FromAlpha8(to);
    case PixelFormat::Gray8: return FromGray8(to);
    case PixelFormat::Alpha1: return FromAlpha1(to);
    case PixelFormat::Gray1: return FromGray1(to);
    default: return Bad;  // indexed formats and values that are no format
  }
}

RowConversion GetRowConversionOrThrow(PixelFormat::Enum from, PixelFormat::Enum to) {
  const RowConversion conversion = GetRowConversion(from, to);
  if (conversion.kind == RowConversion::Bad) throw Exception(ErrorText::BadFormatConversion);
  return conversion;
}

void ExpandIndexedRow(PixelFormat::Enum format, const Palette* palette, const std::uint8_t* source, int sourceBit,
                      std::uint32_t* destination, int count) {
  const unsigned int entries = palette ? palette->GetColorsCount() : 0;
  for (int i = 0; i < count; ++i) {
    const unsigned int index = format == PixelFormat::Indexed1 ? Read1(source, sourceBit, i) : source[i];
    destination[i] = index < entries ? palette->GetColor(index) : 0xFF000000u;
  }
}

}  // namespace Graphics
