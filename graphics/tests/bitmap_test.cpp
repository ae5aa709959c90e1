#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bitmaps/solid_color_bitmap_source.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "graphics/bitmap.h"
#include "graphics/render_target.h"
#include "pixel_test_helpers.h"
#include "pixels/gray_palette.h"

namespace bitmap_test {
namespace {

using namespace Graphics;
using namespace PixelTest;

// A cache entry that records that it was there.
struct Entry : CacheBase {};

bool HasEntry(const Bitmap& bitmap) { return bitmap.GetCache(7) != nullptr; }
void AddEntry(Bitmap& bitmap) { bitmap.SetCache(7, std::make_shared<Entry>()); }

TEST(BitmapTest, RowsArePaddedTo16BytesAndMemoryIsAligned) {
  struct Case {
    PixelFormat::Enum format;
    int width;
    int stride;
  };
  for (const Case& c :
       {Case{PixelFormat::PARGB32, 10, 48}, Case{PixelFormat::Gray1, 10, 16}, Case{PixelFormat::RGB24, 6, 32},
        Case{PixelFormat::Gray8, 16, 16}, Case{PixelFormat::Gray8, 17, 32}}) {
    Bitmap bitmap(Size<int>(c.width, 3), c.format, 96, 96);
    const LockedData locked = bitmap.Lock(nullptr, LockMode::Read);
    EXPECT_EQ(locked.stride, c.stride) << c.format << " " << c.width;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(locked.data) % 16, 0u);
    bitmap.Unlock();
  }
}

TEST(BitmapTest, ReportsWhatItWasCreatedWithAndTakesAPalette) {
  Bitmap bitmap(Size<int>(5, 4), PixelFormat::Indexed8, 150, 300);
  EXPECT_EQ(bitmap.GetSize(), Size<int>(5, 4));
  EXPECT_EQ(bitmap.GetWidth(), 5);
  EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat::Indexed8);
  EXPECT_EQ(bitmap.GetDpiX(), 150);
  EXPECT_EQ(bitmap.GetDpiY(), 300);
  EXPECT_EQ(bitmap.GetPalette(), nullptr);
  AddEntry(bitmap);
  bitmap.SetPalette(MakeGrayPalette(8));
  EXPECT_EQ(bitmap.GetPalette()->GetColorsCount(), 256u);
  EXPECT_FALSE(HasEntry(bitmap));
}

TEST(BitmapTest, LockGivesTheRectanglesFirstPixelAndTheBytesToTheRowEnd) {
  Bitmap bitmap(Size<int>(10, 10), PixelFormat::PARGB32, 96, 96);
  const LockedData whole = bitmap.Lock(nullptr, LockMode::Read);
  bitmap.Unlock();
  const Rect<int> rect(2, 3, 6, 5);
  const LockedData part = bitmap.Lock(&rect, LockMode::Read);
  bitmap.Unlock();
  EXPECT_EQ(part.data, whole.data + 3 * whole.stride + 8);
  EXPECT_EQ(part.rowLength, 32);
  EXPECT_EQ(whole.rowLength, 40);

  // A rectangle reaching outside locks only the overlap.
  const Rect<int> outside(-4, -2, 3, 3);
  const LockedData clipped = bitmap.Lock(&outside, LockMode::Read);
  bitmap.Unlock();
  EXPECT_EQ(clipped.data, whole.data);

  Bitmap bits(Size<int>(20, 2), PixelFormat::Gray1, 96, 96);
  const Rect<int> at13(13, 1, 20, 2);
  const LockedData bitLock = bits.Lock(&at13, LockMode::Read);
  const LockedData bitWhole = bits.Lock(nullptr, LockMode::Read);
  bits.Unlock();
  EXPECT_EQ(bitLock.data, bitWhole.data + bitWhole.stride + 1);
  EXPECT_EQ(bitLock.rowLength, 1);
}

TEST(BitmapTest, UnlockAfterWriteClearsTheCachesAndAfterReadKeepsThem) {
  Bitmap bitmap(Size<int>(2, 2), PixelFormat::ARGB32, 96, 96);
  AddEntry(bitmap);
  bitmap.Lock(nullptr, LockMode::Read);
  bitmap.Unlock();
  EXPECT_TRUE(HasEntry(bitmap));
  bitmap.Lock(nullptr, LockMode::Write);
  bitmap.Unlock();
  EXPECT_FALSE(HasEntry(bitmap));
}

TEST(BitmapTest, ColorFillConvertsTheColourAndClearsTheCaches) {
  struct Case {
    PixelFormat::Enum format;
    std::uint32_t expected;
  };
  for (const Case& c :
       {Case{PixelFormat::PARGB32, 0x80800000u}, Case{PixelFormat::ARGB32, 0x80FF0000u},
        Case{PixelFormat::RGB32, 0xFFFF0000u}, Case{PixelFormat::RGB24, 0xFF0000u}, Case{PixelFormat::Alpha8, 0x80u},
        Case{PixelFormat::Gray8, 76u}, Case{PixelFormat::Alpha1, 1u}}) {
    auto bitmap = MakeBitmap(c.format, 3, 2, [](int, int) { return 0u; });
    AddEntry(*bitmap);
    bitmap->ColorFill(nullptr, 0x80FF0000u);
    EXPECT_FALSE(HasEntry(*bitmap)) << c.format;
    EXPECT_EQ(Pixel(*bitmap, 2, 1), c.expected) << c.format;
  }
  // A rectangle fills only its pixels, also when it reaches outside.
  auto bitmap = MakeBitmap(PixelFormat::Gray8, 4, 3, [](int, int) { return 0u; });
  const Rect<int> rect(-2, 1, 2, 9);
  bitmap->ColorFill(&rect, Color(1, 1, 1, 1));
  EXPECT_EQ(Row(*bitmap, 0), (std::vector<std::uint32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Row(*bitmap, 2), (std::vector<std::uint32_t>{255, 255, 0, 0}));
}

TEST(BitmapTest, TransparentFillsOfWholeRowsWriteWhatTheFormatStores) {
  // Filled over earlier pixels: only the rectangle's rows change, to the format's own value of
  // transparent black (opaque black where the format has no alpha).
  struct Case {
    PixelFormat::Enum format;
    std::uint32_t before;
    std::uint32_t expected;
  };
  for (const Case& c :
       {Case{PixelFormat::PARGB32, 0x80402010u, 0u}, Case{PixelFormat::RGB32, 0xFF102030u, 0xFF000000u},
        Case{PixelFormat::Alpha8, 0x7Fu, 0u}, Case{PixelFormat::Gray8, 200u, 0u}, Case{PixelFormat::Alpha1, 1u, 0u}}) {
    for (const bool whole : {false, true}) {
      auto bitmap = MakeBitmap(c.format, 9, 4, [&](int, int) { return c.before; });
      const Rect<int> rows(-1, 1, 12, 3);
      bitmap->ColorFill(whole ? nullptr : &rows, Color(0u));
      for (int y = 0; y < 4; ++y) {
        const bool filled = whole || (y >= 1 && y < 3);
        EXPECT_EQ(Row(*bitmap, y), std::vector<std::uint32_t>(9, filled ? c.expected : c.before))
            << c.format << " row " << y << (whole ? " whole" : " rows");
      }
    }
  }
}

TEST(BitmapTest, ColorFillOfFormatsWithoutAStraightColourConversionFails) {
  for (PixelFormat::Enum format : {PixelFormat::Indexed8, PixelFormat::Indexed1, PixelFormat::Gray1}) {
    Bitmap bitmap(Size<int>(2, 2), format, 96, 96);
    EXPECT_EQ(ErrorOf([&] { bitmap.ColorFill(nullptr, 0xFFFFFFFFu); }), "Bad format conversion") << format;
    EXPECT_EQ(ErrorOf([&] { SolidColorBitmapSource(Size<int>(1, 1), format, Color()); }), "Bad format conversion");
  }
}

TEST(BitmapTest, OneBitFillsAndCopiesKeepTheNeighbouringBits) {
  auto bitmap = MakeBitmap(PixelFormat::Alpha1, 20, 2, [](int, int) { return 0u; });
  const Rect<int> rect(3, 0, 13, 1);
  bitmap->ColorFill(&rect, 0xFF000000u);
  std::vector<std::uint32_t> expected(20, 0);
  for (int x = 3; x < 13; ++x) expected[x] = 1;
  EXPECT_EQ(Row(*bitmap, 0), expected);
  EXPECT_EQ(Row(*bitmap, 1), std::vector<std::uint32_t>(20, 0));

  // Copying a bit run to an odd position and reading it back from one.
  auto source = RowBitmap(PixelFormat::Alpha1, {1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1});
  const Point<int> at(5, 1);
  bitmap->CopyFromBitmap(&at, source, nullptr);
  EXPECT_EQ(Row(*bitmap, 1), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0}));
  const Rect<int> part(7, 1, 12, 2);
  std::uint8_t out[2] = {0, 0};
  bitmap->CopyToMemory(&part, out, 2, 2);
  EXPECT_EQ(out[0], 0b11001000);  // pixels 7..11: 1 1 0 0 1
}

TEST(PixelCopyTest, CopyToMemoryCopiesTheRectanglesRowsAndAtMostTheDestinationRowLength) {
  auto bitmap = MakeBitmap(PixelFormat::ARGB32, 10, 10, [](int x, int y) { return 0xFF000000u | y << 8 | x; });
  const Rect<int> rect(2, 3, 6, 5);
  std::vector<std::uint32_t> out(3 * 8, 0xDEADBEEFu);
  bitmap->CopyToMemory(&rect, out.data(), 8 * 4, 8 * 4);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint32_t expected = y < 2 && x < 4 ? 0xFF000000u | (3 + y) << 8 | (2 + x) : 0xDEADBEEFu;
      EXPECT_EQ(out[y * 8 + x], expected) << x << "," << y;
    }
  }
  // A destination row shorter than the pixel row takes that many bytes.
  std::vector<std::uint8_t> shortRows(2 * 16, 0xAB);
  bitmap->CopyToMemory(&rect, shortRows.data(), 16, 6);
  // Bytes of pixel (2, 3): 02 03 00 FF, then of pixel (3, 3): 03 03 ...
  EXPECT_EQ(shortRows[5], 0x03);
  EXPECT_EQ(shortRows[6], 0xAB);
  EXPECT_EQ(shortRows[16 + 1], 0x04);
}

TEST(PixelCopyTest, RectanglesOutsideTheBitmapCopyOnlyTheOverlap) {
  auto bitmap =
      MakeBitmap(PixelFormat::Gray8, 4, 4, [](int x, int y) { return static_cast<std::uint32_t>(10 * y + x); });
  const Rect<int> rect(-3, 2, 9, 40);
  std::vector<std::uint8_t> out(3 * 8, 0xEE);
  bitmap->CopyToMemory(&rect, out.data(), 8, 8);
  EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + 5), (std::vector<std::uint8_t>{20, 21, 22, 23, 0xEE}));
  EXPECT_EQ(out[8], 30);
  EXPECT_EQ(out[16], 0xEE);
  const Rect<int> apart(5, 5, 9, 9);
  bitmap->CopyToMemory(&apart, out.data(), 8, 8);
  EXPECT_EQ(out[16], 0xEE);
}

TEST(PixelCopyTest, CopiesLimitSourceAndDestinationTogether) {
  auto target = MakeBitmap(PixelFormat::ARGB32, 4, 3, [](int, int) { return 0u; });
  auto source = MakeBitmap(PixelFormat::ARGB32, 5, 5, [](int x, int y) { return 0xFF000000u | y << 8 | x; });
  // Destination reaching out on the left and top: the source pixels keep their places.
  const Point<int> at(-2, -1);
  target->CopyFromBitmap(&at, source, nullptr);
  EXPECT_EQ(Pixel(*target, 0, 0), 0xFF000102u);
  EXPECT_EQ(Pixel(*target, 2, 2), 0xFF000304u);
  EXPECT_EQ(Pixel(*target, 3, 2), 0u);  // would come from column 5, which the source lacks
  // A source rectangle reaching outside the source: only its real pixels move, to where they
  // would have landed.
  auto second = MakeBitmap(PixelFormat::ARGB32, 4, 3, [](int, int) { return 0u; });
  const Rect<int> from(-1, -1, 2, 2);
  const Point<int> to(1, 0);
  second->CopyFromBitmap(&to, source, &from);
  EXPECT_EQ(Row(*second, 0), (std::vector<std::uint32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Row(*second, 1), (std::vector<std::uint32_t>{0, 0, 0xFF000000u, 0xFF000001u}));
  EXPECT_EQ(Row(*second, 2), (std::vector<std::uint32_t>{0, 0, 0xFF000100u, 0xFF000101u}));
  // A destination wholly outside writes nothing; nor does a source rectangle of zero width.
  const Point<int> far(100, 100);
  second->CopyFromBitmap(&far, source, nullptr);
  const Rect<int> empty(1, 1, 1, 3);
  second->CopyFromBitmap(nullptr, source, &empty);
  EXPECT_EQ(Row(*second, 1), (std::vector<std::uint32_t>{0, 0, 0xFF000000u, 0xFF000001u}));
  // Only the destination rectangle's pixels change, not the rest of its rows.
  auto third = MakeBitmap(PixelFormat::Gray8, 6, 2, [](int, int) { return 9u; });
  auto narrow = MakeBitmap(PixelFormat::Gray8, 2, 2, [](int, int) { return 1u; });
  const Point<int> middle(2, 0);
  third->CopyFromBitmap(&middle, narrow, nullptr);
  EXPECT_EQ(Row(*third, 0), (std::vector<std::uint32_t>{9, 9, 1, 1, 9, 9}));
}

TEST(PixelCopyTest, CopyFromSourceConvertsOnlyWhenTheFormatsDiffer) {
  auto rgb = MakeBitmap(PixelFormat::RGB24, 2, 1, [](int x, int) { return x ? 0x102030u : 0xA0B0C0u; });
  auto target = MakeBitmap(PixelFormat::PARGB32, 2, 1, [](int, int) { return 0u; });
  target->CopyFromBitmap(nullptr, rgb, nullptr);
  EXPECT_EQ(Row(*target, 0), (std::vector<std::uint32_t>{0xFFA0B0C0u, 0xFF102030u}));
  // Equal formats copy the bytes unchanged, even where a conversion would change them.
  auto premultiplied = RowBitmap(PixelFormat::PARGB32, {0x10FF0000u});
  target->CopyFromBitmap(nullptr, premultiplied, nullptr);
  EXPECT_EQ(Pixel(*target, 0, 0), 0x10FF0000u);
  // A null source does nothing.
  target->CopyFromBitmap(nullptr, nullptr, nullptr);
}

TEST(PixelCopyTest, CopyFromMemoryWritesTheRectangleAndSkipsWhatLiesOutside) {
  auto bitmap = MakeBitmap(PixelFormat::Gray8, 4, 3, [](int, int) { return 0u; });
  const std::uint8_t rows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const Rect<int> rect(1, 1, 3, 3);
  bitmap->CopyFromMemory(&rect, rows, 4, 4);
  EXPECT_EQ(Row(*bitmap, 1), (std::vector<std::uint32_t>{0, 1, 2, 0}));
  EXPECT_EQ(Row(*bitmap, 2), (std::vector<std::uint32_t>{0, 5, 6, 0}));
  const Rect<int> outside(-1, -1, 2, 1);
  bitmap->CopyFromMemory(&outside, rows, 4, 4);
  EXPECT_EQ(Row(*bitmap, 0), (std::vector<std::uint32_t>{6, 7, 0, 0}));
  // Whole bitmap, with a source row shorter than the pixel row.
  bitmap->CopyFromMemory(nullptr, rows, 4, 2);
  EXPECT_EQ(Row(*bitmap, 2), (std::vector<std::uint32_t>{9, 10, 6, 0}));
}

}  // namespace
}  // namespace bitmap_test
