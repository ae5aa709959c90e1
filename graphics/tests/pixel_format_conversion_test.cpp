/*
 * Checks pixel format conversion by filling bitmaps with known integers, converting them and
 * comparing the integers read back. Most checks copy one-row bitmaps with CopyFromBitmap, and the
 * rest call PixelFormatConverter::CopyToMemory on plain memory. Expected results come from fixed
 * tables, from round trips that must return their starting pixels, and from pairs that must raise
 * an error before the target changes. Indexed pixels are only palette indices, so a source's
 * palette has to be set before the copy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "pixel_test_helpers.h"
#include "pixels/gray_palette.h"
#include "pixels/pixel_format_converter.h"
#include "pixels/row_converters.h"

namespace pixel_format_conversion_test {
namespace {

using namespace Graphics;
using namespace PixelTest;
using F = PixelFormat;

// Converts a row of pixels from one format to another through bitmap copies.
std::vector<std::uint32_t> Convert(PixelFormat::Enum from, PixelFormat::Enum to,
                                   const std::vector<std::uint32_t>& pixels,
                                   std::shared_ptr<Palette> palette = nullptr) {
  auto source = RowBitmap(from, pixels);
  // The palette goes on the source only. The target gets none, so this helper suits targets that
  // hold colours, greys or alpha, not indices.
  if (palette) source->SetPalette(palette);
  Bitmap target(Size<int>(static_cast<int>(pixels.size()), 1), to, 96, 96);
  target.CopyFromBitmap(nullptr, source, nullptr);
  return Row(target, 0);
}

std::shared_ptr<Palette> PaletteOf(std::vector<std::uint32_t> entries) {
  return std::make_shared<Palette>(entries.data(), static_cast<unsigned int>(entries.size()));
}

TEST(PixelFormatConversionTest, ConvertsThePartsValues) {
  struct Case {
    PixelFormat::Enum from;
    PixelFormat::Enum to;
    std::vector<std::uint32_t> in;
    std::vector<std::uint32_t> out;
  };
  // Worked example for the first row: 0x80804020 has alpha 128, so its channels become 128 * 256 /
  // 129 = 254, 64 * 256 / 129 = 127 and 32 * 256 / 129 = 63, which is 0x80FE7F3F. The tables also
  // fix the edges: alpha 1 is enough to set an Alpha1 bit, a Gray8 value of 1 is enough to set a
  // Gray1 bit, and ARGB32 to Gray8 ignores alpha, so 0x0000FF00 still gives 150.
  const Case cases[] = {
      // Premultiplied to straight: channel * 256 / (alpha + 1); alpha 0 gives no colour.
      {F::PARGB32, F::ARGB32, {0x80804020u, 0x00FF00FFu, 0xFF123456u}, {0x80FE7F3Fu, 0x00000000u, 0xFF123456u}},
      {F::PARGB32, F::RGB24, {0x80804020u}, {0xFE7F3Fu}},
      {F::PARGB32, F::RGB32, {0x80804020u}, {0xFFFE7F3Fu}},
      {F::PARGB32, F::Alpha8, {0x80804020u}, {0x80u}},
      {F::PARGB32, F::Alpha1, {0x01000000u, 0x00FFFFFFu}, {1, 0}},
      {F::PARGB32, F::Gray1, {0xFFFFFFFFu, 0xFF000000u, 0x80808080u, 0x40202020u}, {1, 0, 1, 0}},
      {F::ARGB32, F::PARGB32, {0x80FF0000u, 0xFF102030u}, {0x80800000u, 0xFF102030u}},
      {F::ARGB32, F::Gray8, {0xFFFF0000u, 0x0000FF00u}, {76, 150}},
      {F::RGB24, F::Gray8, {0x0000FFu}, {27}},
      // 32-bit without alpha to black and white by the grey sum 33023.
      {F::RGB32, F::Gray1, {0x00818181u, 0x00808080u, 0x00FFFFFFu}, {1, 0, 1}},
      {F::RGB32, F::ARGB32, {0x00123456u}, {0xFF123456u}},
      {F::Alpha8, F::PARGB32, {0x40u}, {0x40404040u}},
      {F::Alpha8, F::ARGB32, {0x40u}, {0x40FFFFFFu}},
      {F::Gray8, F::RGB32, {0x40u}, {0xFF404040u}},
      {F::Gray8, F::Gray1, {1, 0}, {1, 0}},
      {F::Alpha1, F::ARGB32, {1, 0}, {0xFFFFFFFFu, 0x00FFFFFFu}},
      {F::Alpha1, F::Gray8, {1, 0}, {255, 0}},
      {F::Gray1, F::PARGB32, {1, 0}, {0xFFFFFFFFu, 0xFF000000u}},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert(c.from, c.to, c.in), c.out) << c.from << " -> " << c.to;
}

TEST(PixelFormatConversionTest, IndexedSourcesGoThroughTheirPaletteAsStraightColour) {
  // Entry 1 is half transparent and straight: red 255 at alpha 128 must arrive in PARGB32 as
  // 0x80800000, its red scaled down to 128.
  auto palette = PaletteOf({0xFF0000FFu, 0x80FF0000u, 0xFFFFFFFFu});
  EXPECT_EQ(Convert(F::Indexed8, F::PARGB32, {0, 1, 2}, palette),
            (std::vector<std::uint32_t>{0xFF0000FFu, 0x80800000u, 0xFFFFFFFFu}));
  // Alpha decides here, not the index: entries 0 and 1 have alpha 255 and 128, and both set the
  // bit.
  EXPECT_EQ(Convert(F::Indexed8, F::Alpha1, {0, 1}, palette), (std::vector<std::uint32_t>{1, 1}));
  EXPECT_EQ(Convert(F::Indexed1, F::RGB24, {0, 1}, PaletteOf({0xFF102030u, 0xFF405060u})),
            (std::vector<std::uint32_t>{0x102030u, 0x405060u}));
  // An index without an entry reads as opaque black rather than past the palette.
  EXPECT_EQ(Convert(F::Indexed8, F::ARGB32, {7}, palette), (std::vector<std::uint32_t>{0xFF000000u}));
  // A source without a palette gives the same opaque black as an index beyond the palette's end.
  EXPECT_EQ(Convert(F::Indexed8, F::ARGB32, {0}), (std::vector<std::uint32_t>{0xFF000000u}));
  // Straight colour has no way into the indexed formats.
  EXPECT_EQ(ErrorOf([&] { Convert(F::Indexed8, F::Indexed1, {0}, palette); }), "Bad format conversion");
}

// Every pair of formats that converts both ways gives back what it started with, for values that
// both formats can hold.
TEST(PixelFormatConversionTest, RoundTripsWhereTheFormatsAllowIt) {
  const std::vector<std::uint32_t> colours = {0x000000u, 0xFFFFFFu, 0x123456u, 0xFEDCBAu, 0x00FF80u};
  std::vector<std::uint32_t> opaque;
  // Alpha 255 keeps the trip exact: channel * 256 / (255 + 1) is the channel itself. RGB32 sources
  // also come out with alpha 0xFF, so starting pixels with any other top byte would not compare
  // equal.
  for (std::uint32_t c : colours) opaque.push_back(0xFF000000u | c);
  const std::vector<std::uint32_t> bytes = {0, 1, 127, 128, 254, 255};
  // Nine pixels, so that one-bit rows run past their first byte: the last pixel lies in the top
  // bit of the second.
  const std::vector<std::uint32_t> bits = {0, 1, 1, 0, 1, 0, 0, 1, 1};
  struct Case {
    PixelFormat::Enum start;
    PixelFormat::Enum via;
    std::vector<std::uint32_t> pixels;
    std::shared_ptr<Palette> palette;
  };
  const std::shared_ptr<Palette> grey8 = MakeGrayPalette(8);
  const std::shared_ptr<Palette> grey1 = MakeGrayPalette(1);
  // The one-bit alpha cases bring their own palette, whose entry 0 is transparent. Reading back to
  // Alpha1 looks at the entry's alpha, so an opaque entry 0 would turn every 0 into 1.
  const Case cases[] = {
      {F::RGB24, F::PARGB32, colours, nullptr},
      {F::RGB24, F::ARGB32, colours, nullptr},
      {F::RGB24, F::RGB32, colours, nullptr},
      {F::RGB32, F::PARGB32, opaque, nullptr},
      {F::RGB32, F::ARGB32, opaque, nullptr},
      {F::ARGB32, F::PARGB32, opaque, nullptr},
      {F::PARGB32, F::ARGB32, opaque, nullptr},
      {F::Alpha8, F::PARGB32, bytes, nullptr},
      {F::Alpha8, F::ARGB32, bytes, nullptr},
      {F::Gray8, F::PARGB32, bytes, nullptr},
      {F::Gray8, F::ARGB32, bytes, nullptr},
      {F::Gray8, F::RGB32, bytes, nullptr},
      {F::Gray8, F::Indexed8, bytes, nullptr},
      {F::Indexed8, F::Gray8, bytes, grey8},
      {F::Indexed8, F::PARGB32, bytes, grey8},
      {F::Alpha1, F::PARGB32, bits, nullptr},
      {F::Alpha1, F::ARGB32, bits, nullptr},
      {F::Alpha1, F::Alpha8, bits, nullptr},
      {F::Alpha1, F::Indexed1, bits, PaletteOf({0x00000000u, 0xFFFFFFFFu})},
      {F::Gray1, F::PARGB32, bits, nullptr},
      {F::Gray1, F::RGB32, bits, nullptr},
      {F::Gray1, F::Gray8, bits, nullptr},
      {F::Indexed1, F::PARGB32, bits, grey1},
      {F::Indexed1, F::Alpha1, bits, PaletteOf({0x00000000u, 0xFFFFFFFFu})},
  };
  for (const Case& c : cases) {
    auto start = RowBitmap(c.start, c.pixels);
    start->SetPalette(c.palette);
    auto middle = NewShared<Bitmap>(start->GetSize(), c.via, 96.0f, 96.0f);
    // An indexed middle bitmap takes the case's palette, or a grey one of its own depth when the
    // case has none, as in Gray8 -> Indexed8. It must be in place before the second copy, which
    // reads colours through it.
    if (PixelFormat::IsIndexed(c.via))
      middle->SetPalette(c.palette ? c.palette : MakeGrayPalette(PixelFormat::GetBitsPerPixel(c.via)));
    middle->CopyFromBitmap(nullptr, start, nullptr);
    Bitmap back(start->GetSize(), c.start, 96, 96);
    back.SetPalette(c.palette);
    back.CopyFromBitmap(nullptr, middle, nullptr);
    // For indexed formats this compares indices, not colours, so the palettes used here must not
    // lead two different indices to the same result.
    EXPECT_EQ(Row(back, 0), c.pixels) << c.start << " -> " << c.via << " -> " << c.start;
  }
}

TEST(PixelFormatConversionTest, ImpossibleConversionsRaiseBeforeWritingAndOtherTargetsLeaveRowsAlone) {
  const PixelFormat::Enum bad[][2] = {{F::RGB24, F::Alpha8}, {F::RGB24, F::Gray1},  {F::ARGB32, F::Indexed8},
                                      {F::ARGB32, F::Gray1}, {F::RGB32, F::Alpha1}, {F::Alpha8, F::Gray8},
                                      {F::Gray8, F::RGB24},  {F::Gray8, F::Alpha1}, {F::Alpha1, F::Gray1},
                                      {F::Gray1, F::Alpha8}, {F::Gray1, F::RGB24}};
  // Each pair is checked twice: the lookup must report Bad, and a real copy must raise.
  for (const auto& pair : bad) {
    EXPECT_EQ(GetRowConversion(pair[0], pair[1]).kind, RowConversion::Bad) << pair[0] << " -> " << pair[1];
    // The target starts as all ones and the source is all zeros, so a row written before the error
    // would show up as a 0 in the check below.
    auto target = MakeBitmap(pair[1], 2, 1, [](int, int) { return 1u; });
    EXPECT_EQ(ErrorOf([&] {
                target->CopyFromBitmap(nullptr, RowBitmap(pair[0], {0, 0}), nullptr);
              }),
              "Bad format conversion");
    EXPECT_EQ(Pixel(*target, 0, 0), 1u);
  }
  // None is not Bad: for this target format the converter raises nothing and leaves the caller's
  // memory as it found it.
  EXPECT_EQ(GetRowConversion(F::ARGB32, static_cast<PixelFormat::Enum>(11)).kind, RowConversion::None);
  std::uint32_t untouched = 0x12345678u;
  PixelFormatConverter(static_cast<PixelFormat::Enum>(11), RowBitmap(F::ARGB32, {0}))
      .CopyToMemory(nullptr, &untouched, 4, 4);
  EXPECT_EQ(untouched, 0x12345678u);
}

TEST(PixelFormatConversionTest, ConverterReadsSourcesThatCannotBeLockedRowByRow) {
  // A converter over a converter has no bitmap to lock: it fetches rows through CopyToMemory.
  auto source = MakeBitmap(F::RGB24, 3, 2, [](int x, int y) { return static_cast<std::uint32_t>(0x10 * (x + 1) + y); });
  auto inner = NewShared<PixelFormatConverter>(F::ARGB32, source);
  PixelFormatConverter outer(F::Gray8, inner);
  EXPECT_EQ(outer.GetPixelFormat(), F::Gray8);
  EXPECT_EQ(outer.GetSize(), Size<int>(3, 2));
  std::uint8_t out[2][3] = {};
  // Columns 1 and 2 of both rows, since the right and bottom edges are exclusive. Rows land 3
  // bytes apart in `out`, one byte more than the two grey pixels of each.
  const Rect<int> rect(1, 0, 3, 2);
  outer.CopyToMemory(&rect, out, 3, 3);
  // Blue only: grey = blue * 28 >> 8.
  EXPECT_EQ(out[0][0], (0x20 * 28) >> 8);
  // Source pixel (2, 1) has blue 0x10 * 3 + 1 = 0x31, so its grey is 49 * 28 >> 8 = 5.
  EXPECT_EQ(out[1][1], (0x31 * 28) >> 8);
  // The spare byte after the two converted pixels must stay untouched.
  EXPECT_EQ(out[0][2], 0);
}

}  // namespace
}  // namespace pixel_format_conversion_test
