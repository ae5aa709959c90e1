/*
 * Saves bitmaps of each pixel format through the library, loads them back and compares the pixels
 * with what the file should hold. Pattern supplies the raw value put into a bitmap and Stored the
 * straight colour a reader should see for it; RoundTrip joins the two and lets each codec's test
 * adjust the expectation for what that codec loses. Damaged files and files from other writers are
 * built byte by byte, by OneStripTiff, BmpHeader and Put, or cut from a file saved before. The
 * fixture gives each test a scratch folder, so tests share no files and may count the entries they
 * leave.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "pixel_test_helpers.h"
#include "pixels/pixel_helpers.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace image_codec_test {
namespace {

using namespace Graphics;
using namespace PixelTest;
namespace fs = std::filesystem;
using F = PixelFormat;

// A folder of its own for each test, removed afterwards.
class ImageCodecTest : public ::testing::Test {
 public:
  // The path as the library takes it.
  std::wstring PathOf(const std::string& name) const { return Platform::FromPath(folder_ / name); }
  // Reads to the end of the file in binary mode, so no byte is translated. A file that cannot be
  // opened gives an empty vector.
  std::vector<unsigned char> Bytes(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces a file of the same name, since opening for output truncates it. The stream closes on
  // return, so a load that follows sees all the bytes.
  void Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Counts the direct children only: a folder counts as one, whatever it holds.
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  // Must stay declared before folder_, which is bound to this object's path; members are
  // initialised in the order of declaration.
  KeloTest::ScratchFolder scratch_;
  const fs::path& folder_ = scratch_.Path();
};

// Our files read by another program.
class ImageCodecOracleTest : public ImageCodecTest {};

// Each channel is a multiple of 51 (0, 51, ... 255), so the colour lies on the 6x6x6 cube and can
// be expected back exactly even from GIF. Pixel (1, 0) gives r = 51, g = 102, b = 51, that is
// 0x336633. The top byte stays zero; callers add the alpha.
std::uint32_t Cube(int x, int y) {
  const std::uint32_t r = 51u * static_cast<std::uint32_t>((x + y) % 6);
  const std::uint32_t g = 51u * static_cast<std::uint32_t>((2 * x + y) % 6);
  const std::uint32_t b = 51u * static_cast<std::uint32_t>((x + 3 * y) % 6);
  return r << 16 | g << 8 | b;
}

// Indexed8 uses all four colours and Indexed1 the first two, so the indices Pattern returns must
// stay below 4 and 2.
const std::uint32_t kPalette[] = {0xFF336699u, 0xFFCC0033u, 0xFF00FF00u, 0xFFFFFFFFu};

// The test image: cube colours, with a transparent and a half-transparent pixel where the format
// has alpha; grey ramps; palette indices; bit patterns.
std::uint32_t Pattern(PixelFormat::Enum format, int x, int y) {
  switch (format) {
    case F::RGB24: return Cube(x, y);
    case F::RGB32: return 0xFF000000u | Cube(x, y);
    case F::ARGB32:
    case F::PARGB32: {
      std::uint32_t v = 0xFF000000u | Cube(x, y);
      // The two pixels sit at the start of the top row, so every image at least two pixels wide
      // has both: alpha 0 at (0, 0) and alpha 128 at (1, 0).
      if (x == 0 && y == 0) v = 0;
      if (x == 1 && y == 0) v = 0x80000000u | Cube(x, y);
      return format == F::PARGB32 ? PremultiplyPixel(v) : v;
    }
    case F::Alpha8:
    // The mask keeps the value in a byte for tall images: at (10, 149) the sum is 160 + 447 = 607,
    // which wraps to 95.
    case F::Gray8: return static_cast<std::uint32_t>(x * 16 + y * 3) & 0xFFu;
    case F::Indexed8: return static_cast<std::uint32_t>(x + y) % 4;
    case F::Indexed1: return static_cast<std::uint32_t>(x + y) % 2;
    // Alpha1 and Gray1 end here. Row 0 and column 0 are all ones, because the product is 0 there.
    default: return (x * y) % 3 == 0 ? 1u : 0u;
  }
}

// What a file written from the pattern holds, as straight colour.
std::uint32_t Stored(PixelFormat::Enum format, int x, int y) {
  // Starts from the value the bitmap really holds, so what premultiplying rounds away is already
  // missing from the expected colour and is not blamed on the codec.
  const std::uint32_t v = Pattern(format, x, y);
  switch (format) {
    case F::RGB24: return 0xFF000000u | v;
    case F::PARGB32: return UnpremultiplyPixel(v);
    case F::Alpha8:
    // The multiplication copies the grey level into all three colour channels: 0x10 becomes
    // 0x101010, and 0xFF101010 with the alpha.
    case F::Gray8: return 0xFF000000u | v * 0x010101u;  // alpha masks are written as grey
    case F::Indexed8:
    case F::Indexed1: return kPalette[v];
    case F::Alpha1:
    case F::Gray1: return v ? 0xFFFFFFFFu : 0xFF000000u;
    // RGB32 and ARGB32 are already straight colour with their alpha in the top byte.
    default: return v;
  }
}

std::shared_ptr<Bitmap> PatternBitmap(PixelFormat::Enum format, int width = 9, int height = 5) {
  auto bitmap = MakeBitmap(format, width, height, [format](int x, int y) { return Pattern(format, x, y); });
  // Without a palette the indices would have no colours. Its length matters too: the PNG test
  // expects exactly four colours back.
  if (PixelFormat::IsIndexed(format))
    bitmap->SetPalette(std::make_shared<Palette>(kPalette, format == F::Indexed1 ? 2 : 4));
  return bitmap;
}

// Every pixel as straight 0xAARRGGBB.
std::vector<std::uint32_t> Straight(const std::shared_ptr<Bitmap>& bitmap) {
  // Converting to one common format lets bitmaps of different formats be compared, as a loaded
  // file often has another format than the bitmap it was saved from. The result runs row by row
  // from the top, so pixel (x, y) is at y * width + x, which RoundTrip relies on.
  Bitmap straight(bitmap->GetSize(), F::ARGB32, 96, 96);
  straight.CopyFromBitmap(nullptr, bitmap, nullptr);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < bitmap->GetHeight(); ++y) {
    for (std::uint32_t v : Row(straight, y)) pixels.push_back(v);
  }
  return pixels;
}

// The largest difference over the four channels, alpha included, so a tolerance limits each
// channel by itself and not their sum. 0xFF102030 against 0xFF132031 gives 3. The casts to int
// come before the subtraction because an unsigned difference would wrap.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return most;
}

const PixelFormat::Enum kAllFormats[] = {F::RGB24,    F::PARGB32, F::ARGB32, F::RGB32,    F::Alpha8,
                                         F::Indexed8, F::Gray8,   F::Alpha1, F::Indexed1, F::Gray1};

// Saves the pattern of every format with `extension`, loads it back and compares it with what the
// file should hold, after `expect` adjusts that for the codec.
void RoundTrip(const ImageCodecTest& test, const std::wstring& extension, int tolerance,
               const std::function<std::uint32_t(PixelFormat::Enum, std::uint32_t)>& expect, int width = 9,
               int height = 5) {
  for (PixelFormat::Enum format : kAllFormats) {
    auto original = PatternBitmap(format, width, height);
    // The format's number goes into the name, so the files of one call do not overwrite each
    // other.
    const std::wstring path = test.PathOf("image" + std::to_string(format)) + L"." + extension;
    original->SaveToFile(path);
    auto loaded = Bitmap::LoadFromFile(path);
    // Returns from the helper on a mismatch, since the index computed below takes the original's
    // width and height to be those of the loaded image.
    ASSERT_EQ(loaded->GetSize(), original->GetSize()) << format;
    const std::vector<std::uint32_t> pixels = Straight(loaded);
    for (int y = 0; y < original->GetHeight(); ++y) {
      for (int x = 0; x < original->GetWidth(); ++x) {
        // The callback sees the straight colour, never the raw pixel, so it needs to describe only
        // what the codec changes.
        const std::uint32_t expected = expect(format, Stored(format, x, y));
        const std::uint32_t got = pixels[static_cast<std::size_t>(y * original->GetWidth() + x)];
        EXPECT_LE(ChannelDistance(got, expected), tolerance)
            << "format " << format << " at " << x << "," << y << std::hex << ": " << got << " for " << expected;
      }
    }
  }
}

TEST_F(ImageCodecTest, PngKeepsEveryFormatsPixels) {
  RoundTrip(*this, L"png", 0, [](PixelFormat::Enum, std::uint32_t v) { return v; });
  // Rows are written a strip at a time: an image of several strips, the last one short.
  RoundTrip(
      *this, L"png", 0, [](PixelFormat::Enum, std::uint32_t v) { return v; }, 11, 150);
  // Formats come back as the file holds them.
  PatternBitmap(F::RGB32)->SaveToFile(PathOf("a.png"));
  EXPECT_EQ(Bitmap::LoadFromFile(PathOf("a.png"))->GetPixelFormat(), F::RGB24);
  PatternBitmap(F::Indexed8)->SaveToFile(PathOf("b.png"));
  auto indexed = Bitmap::LoadFromFile(PathOf("b.png"));
  EXPECT_EQ(indexed->GetPixelFormat(), F::Indexed8);
  // The palette keeps its own length and is not padded to the 256 entries an 8-bit index could
  // reach.
  EXPECT_EQ(indexed->GetPalette()->GetColorsCount(), 4u);
  PatternBitmap(F::Gray1)->SaveToFile(PathOf("c.png"));
  EXPECT_EQ(Bitmap::LoadFromFile(PathOf("c.png"))->GetPixelFormat(), F::Indexed1);
}

TEST_F(ImageCodecTest, PngAndJpegGiveTheResolutionTheyStateWhenAsked) {
  struct Case {
    const char* file;
    float dpi;  // 0: written without a resolution
    float expected;
  };
  // A resolution of 0 leaves the file without one, and the loader then falls back to 96.
  const Case cases[] = {{"a.png", 192, 192}, {"b.jpeg", 300, 300}, {"c.png", 0, 96}, {"d.jpeg", 0, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Bitmap bitmap(Size<int>(4, 2), F::RGB24, c.dpi, c.dpi);
    bitmap.SaveToFile(PathOf(c.file));
    auto loaded = Bitmap::LoadFromFileAtItsResolution(PathOf(c.file));
    // PNG states whole pixels per metre, so the value cannot come back exactly: 192 dpi is 7559.06
    // per metre, stored as 7559 and read as about 191.999.
    EXPECT_NEAR(loaded->GetDpiX(), c.expected, 0.05);
    EXPECT_NEAR(loaded->GetDpiY(), c.expected, 0.05);
  }
}

TEST_F(ImageCodecTest, TiffKeepsEveryFormatsPixels) {
  // Colour with alpha comes back premultiplied, so translucent colour may move by a step or two.
  RoundTrip(*this, L"tiff", 2, [](PixelFormat::Enum, std::uint32_t v) { return v; });
  PatternBitmap(F::ARGB32)->SaveToFile(PathOf("a.tiff"));
  EXPECT_EQ(Bitmap::LoadFromFile(PathOf("a.tiff"))->GetPixelFormat(), F::PARGB32);
}

// A little-endian TIFF of one strip of 8-bit grey or RGB samples: `data` bytes of zeros after the
// directory.
std::vector<unsigned char> OneStripTiff(std::uint32_t width, std::uint32_t height, std::uint16_t samples,
                                        std::uint16_t compression, std::uint32_t data) {
  // The 8-byte header: little-endian mark, the number 42, and the offset of the directory, which
  // follows at once at byte 8.
  std::vector<unsigned char> out = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const auto put16 = [&](std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  const auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  // Tags must stand in ascending order. Type 3 is a 16-bit value and type 4 a 32-bit one; written
  // little-endian as 32 bits, a short one still lands in the first two bytes, where readers look
  // for it. The strip's offset is the header, the entry count, nine entries of 12 bytes and the
  // closing offset: 8 + 2 + 108 + 4 = 122. Adding an entry means changing the 9 here and in the
  // count written below.
  const struct {
    std::uint16_t tag, type;
    std::uint32_t value;
  } entries[] = {{256, 4, width},
                 {257, 4, height},
                 {258, 3, 8},
                 {259, 3, compression},
                 {262, 3, samples == 3 ? 2u : 1u},
                 {273, 4, 8 + 2 + 9 * 12 + 4},
                 {277, 3, samples},
                 {278, 4, height},
                 {279, 4, data}};
  put16(9);
  for (const auto& e : entries) put16(e.tag), put16(e.type), put32(1), put32(e.value);
  // A next-directory offset of zero ends the chain, so the file has a single image.
  put32(0);
  out.resize(out.size() + data, 0);
  return out;
}

// Decoding is bounded by the data the file holds, not by the size the image declares.
TEST_F(ImageCodecTest, TiffDeclaringMoreRowsThanItsDataHoldsIsRefused) {
  // The first two images would need 2048 * 2048 * 3 = 12582912 bytes unpacked but carry 64. The
  // last two carry exactly what they declare, 8 * 8 * 3 = 192 and 8 * 8 = 64, which shows that the
  // refusals are not caused by the way the files are built.
  const struct {
    const char* name;
    std::uint32_t width, height;
    std::uint16_t samples, compression;
    std::uint32_t data;
    bool loads;
  } cases[] = {
      // Colour goes through the reader that carries on past a strip it cannot read.
      {"colour rows past their data", 2048, 2048, 3, 1, 64, false},
      {"packed colour rows past their data", 2048, 2048, 3, 32773, 64, false},
      {"fax rows past its bits", 126, 1588064, 1, 4, 16, false},
      {"colour rows in their data", 8, 8, 3, 1, 192, true},
      {"grey rows in their data", 8, 8, 1, 1, 64, true},
  };
  for (const auto& c : cases) {
    Write("hostile.tiff", OneStripTiff(c.width, c.height, c.samples, c.compression, c.data));
    std::shared_ptr<Bitmap> loaded;
    // A refusal arrives as an exception and leaves the pointer null, so both outcomes can be
    // compared with the expected one below.
    try {
      loaded = Bitmap::LoadFromFile(PathOf("hostile.tiff"));
    } catch (const std::exception&) {}
    ASSERT_EQ(loaded != nullptr, c.loads) << c.name;
    if (loaded) {
      EXPECT_EQ(loaded->GetSize().width, static_cast<int>(c.width)) << c.name;
    }
  }
}

TEST_F(ImageCodecTest, BmpKeepsColourButNotAlpha) {
  // Forcing the alpha to opaque says that the colour under a translucent pixel survives:
  // 0x80336633 is expected as 0xFF336633, and the fully transparent pixel as black.
  RoundTrip(*this, L"bmp", 0, [](PixelFormat::Enum, std::uint32_t v) { return v | 0xFF000000u; });
  PatternBitmap(F::ARGB32)->SaveToFile(PathOf("a.bmp"));
  EXPECT_EQ(Bitmap::LoadFromFile(PathOf("a.bmp"))->GetPixelFormat(), F::RGB32);
}

TEST_F(ImageCodecTest, GifKeepsCubeColoursAndMakesMostlyTransparentPixelsTransparent) {
  RoundTrip(*this, L"gif", 0, [](PixelFormat::Enum format, std::uint32_t v) {
    if (format == F::ARGB32 || format == F::PARGB32) {
      // The threshold lies between the two special pixels: alpha 0 becomes wholly transparent,
      // while alpha 128 is kept and becomes opaque.
      if ((v >> 24) < 128) return 0u;
      // Half-transparent colour, un-premultiplied, goes to the nearest cube colour.
      std::uint32_t cube = 0xFF000000u;
      // Rounds a channel to the nearest multiple of 51. For 100, (500 + 127) / 255 is 2, giving
      // 102. The integer division has to happen before the multiplication by 51.
      for (int shift = 0; shift < 24; shift += 8) cube |= (((v >> shift) & 0xFF) * 5 + 127) / 255 * 51 << shift;
      return cube;
    }
    // Formats without colour alpha must come back exactly, including grey levels that are not on
    // the colour cube.
    return v;
  });
}

TEST_F(ImageCodecTest, JpegComesBackCloseToTheOriginal) {
  // Smooth pictures, which JPEG keeps well.
  auto colour = MakeBitmap(F::RGB24, 32, 16, [](int x, int y) {
    return static_cast<std::uint32_t>(8 * x) << 16 | static_cast<std::uint32_t>(16 * y) << 8 | 0x80u;
  });
  // The largest level is 4 * 31 + 8 * 15 = 244, so the ramp never wraps and has no sharp edge.
  auto grey = MakeBitmap(F::Gray8, 32, 16, [](int x, int y) { return static_cast<std::uint32_t>(4 * x + 8 * y); });
  for (const auto& original : {colour, grey}) {
    original->SaveToFile(PathOf("photo.jpg"));
    auto loaded = Bitmap::LoadFromFile(PathOf("photo.jpg"));
    // Compares pointers to tell which picture this is. Grey comes back as palette indices, not as
    // Gray8.
    EXPECT_EQ(loaded->GetPixelFormat(), original == grey ? F::Indexed8 : F::RGB24);
    const std::vector<std::uint32_t> got = Straight(loaded);
    const std::vector<std::uint32_t> expected = Straight(original);
    double total = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_LE(ChannelDistance(got[i], expected[i]), 16) << i;
      total += ChannelDistance(got[i], expected[i]);
    }
    // The mean catches what the limit for single pixels lets through: a shift of 10 over the whole
    // picture passes there but fails here.
    EXPECT_LT(total / static_cast<double>(got.size()), 5.0);
  }
}

TEST_F(ImageCodecTest, ExtensionsCompareWithoutCaseAndJpgMeansJpeg) {
  auto bitmap = PatternBitmap(F::RGB24);
  bitmap->SaveToFile(PathOf("scan.PNG"));
  // The leading bytes tell which encoder ran: PNG has 'P' as its second byte, JPEG starts with
  // 0xFF, GIF with 'G' and a little-endian TIFF with 'I'.
  EXPECT_EQ(Bytes("scan.PNG")[1], 'P');
  bitmap->SaveToFile(PathOf("photo.JPG"));
  EXPECT_EQ(Bytes("photo.JPG")[0], 0xFF);
  // An extension passed in takes precedence over the one in the path, which here would name no
  // format.
  bitmap->SaveToFile(PathOf("any.name"), L"Gif");
  EXPECT_EQ(Bytes("any.name")[0], 'G');
  bitmap->SaveToFile(PathOf("page.tiff"));
  EXPECT_EQ(Bytes("page.tiff")[0], 'I');
  // The given extension is taken as it stands: "jpg" names no encoder.
  EXPECT_EQ(ErrorOf([&] { bitmap->SaveToFile(PathOf("x.jpg"), L"jpg"); }),
            "Failed to save bitmap: Unknown file format");
  EXPECT_EQ(ErrorOf([&] { bitmap->SaveToFile(PathOf("noextension")); }), "Failed to save bitmap: Unknown file format");
  // The unknown format is refused before a file appears under the target's name.
  EXPECT_FALSE(fs::exists(folder_ / "x.jpg"));
}

TEST_F(ImageCodecTest, SavingWritesNothingForEmptyBitmapsAndLeavesNoTemporaryFileBehind) {
  Bitmap empty(Size<int>(0, 5), F::RGB24, 96, 96);
  empty.SaveToFile(PathOf("empty.png"));
  EXPECT_FALSE(fs::exists(folder_ / "empty.png"));
  // A folder in the way of the target: the save fails and takes its temporary file with it.
  fs::create_directory(folder_ / "taken.png");
  // With an entry inside, the folder can be neither replaced by a rename nor deleted by a plain
  // remove.
  fs::create_directory(folder_ / "taken.png" / "inside");
  EXPECT_EQ(ErrorOf([&] { PatternBitmap(F::RGB24)->SaveToFile(PathOf("taken.png")); }), "Failed to save bitmap");
  // Only taken.png itself: the empty bitmap wrote nothing, and the failed save left nothing beside
  // the folder.
  EXPECT_EQ(EntryCount(), 1u);
  EXPECT_EQ(ErrorOf([&] { PatternBitmap(F::RGB24)->SaveToFile(PathOf("missing/x.png")); }), "Failed to save bitmap");
  // An existing file is replaced whole.
  PatternBitmap(F::Gray8, 40, 40)->SaveToFile(PathOf("same.bmp"));
  // The second image is much smaller than the first, so remains of the older file would show.
  PatternBitmap(F::Gray8, 2, 2)->SaveToFile(PathOf("same.bmp"));
  EXPECT_EQ(Bitmap::LoadFromFile(PathOf("same.bmp"))->GetSize(), Size<int>(2, 2));
  // The two entries are taken.png and same.bmp; the save into the missing folder did not create
  // it.
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(ImageCodecTest, NamesOutsideAsciiWork) {
  // Appending an empty name leaves the folder path with a trailing separator, so the file name can
  // be joined on directly.
  const std::wstring path = PathOf("") + L"\u00e9t\u00e9 \u5199\u771f.png";
  PatternBitmap(F::RGB24)->SaveToFile(path);
  // Looks the file up through a UTF-8 spelling of the name, so the check does not go through the
  // wide path used for saving.
  EXPECT_TRUE(fs::exists(folder_ / fs::path(u8"\u00e9t\u00e9 \u5199\u771f.png")));
  EXPECT_EQ(Bitmap::LoadFromFile(path)->GetSize(), Size<int>(9, 5));
}

TEST_F(ImageCodecTest, LoadedImagesHave96DotsPerInch) {
  // Two different values, neither of them 96, so a loader that kept or swapped them would be
  // noticed.
  Bitmap fine(Size<int>(3, 3), F::RGB24, 300, 600);
  fine.ColorFill(nullptr, 0xFF808080u);
  fine.SaveToFile(PathOf("fine.png"));
  auto loaded = Bitmap::LoadFromFile(PathOf("fine.png"));
  EXPECT_EQ(loaded->GetDpiX(), 96.0f);
  EXPECT_EQ(loaded->GetDpiY(), 96.0f);
}

TEST_F(ImageCodecTest, DamagedOrMissingFilesFailToLoad) {
  EXPECT_EQ(ErrorOf([&] { Bitmap::LoadFromFile(PathOf("nothing.png")); }), "Failed to load");
  Write("text.png", {'h', 'e', 'l', 'l', 'o'});
  EXPECT_EQ(ErrorOf([&] { Bitmap::LoadFromFile(PathOf("text.png")); }), "Failed to load");
  for (const char* name : {"cut.png", "cut.jpeg", "cut.gif", "cut.bmp", "cut.tiff"}) {
    PatternBitmap(F::RGB24, 64, 64)->SaveToFile(PathOf(name));
    std::vector<unsigned char> bytes = Bytes(name);
    // A third is enough to lose pixels but not the start of the file: the BMP has 64 * 64 * 3 =
    // 12288 bytes of pixels alone, so its header survives and the failure has to come from the
    // missing rows.
    bytes.resize(bytes.size() / 3);
    Write(name, bytes);
    EXPECT_EQ(ErrorOf([&] { Bitmap::LoadFromFile(PathOf(name)); }), "Failed to load") << name;
  }
  // A header that claims more pixels than the decoders accept.
  std::vector<unsigned char> huge = Bytes("cut.bmp");
  // Keeps just the two BMP headers, 14 + 40 bytes. The file comes from the loop above, which must
  // have run first.
  huge.resize(54);
  // Width at byte 18 and height at byte 22 both become 0x00FFFFFF = 16777215, lowest byte first.
  // The zero top byte keeps them positive, as a negative height would mean rows stored from the
  // top.
  huge[18] = huge[19] = huge[20] = 0xFF;
  huge[21] = 0x00;
  huge[22] = huge[23] = huge[24] = 0xFF;
  huge[25] = 0x00;
  Write("huge.bmp", huge);
  EXPECT_EQ(ErrorOf([&] { Bitmap::LoadFromFile(PathOf("huge.bmp")); }), "Failed to load");
}

// mutool reads image files with decoders of its own (BMP, GIF and TIFF among them): what it
// renders of our files at one pixel per pixel must be the pattern.
TEST_F(ImageCodecOracleTest, FilesReadBackByAnIndependentReader) {
  KELO_REQUIRE_TOOL("mutool");
  // All three formats are opaque, since the rendered PPM has no alpha to compare.
  for (PixelFormat::Enum format : {F::RGB24, F::Indexed8, F::Gray1}) {
    auto original = PatternBitmap(format);
    for (const std::string extension : {"bmp", "gif", "tiff", "png"}) {
      const std::string name = "oracle" + std::to_string(format) + "." + extension;
      original->SaveToFile(PathOf(name));
      const fs::path rendered = folder_ / (name + ".ppm");
      const auto drawn = KeloTest::RunTool("mutool", {"draw", "-q", "-r", "96", "-c", "rgb", "-F", "pnm", "-o",
                                                      rendered.string(), (folder_ / name).string()});
      ASSERT_TRUE(drawn.Succeeded()) << name << ": " << drawn;
      std::ifstream in(rendered, std::ios::binary);
      std::string magic;
      int width = 0, height = 0, maximum = 0;
      in >> magic >> width >> height >> maximum;
      // Skips the single whitespace byte after the maximum. The extraction above stops in front of
      // it, and skipping more could swallow pixel bytes that happen to look like whitespace.
      in.get();
      ASSERT_EQ(magic, "P6");
      ASSERT_EQ(width, original->GetWidth()) << name;
      ASSERT_EQ(height, original->GetHeight()) << name;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          unsigned char rgb[3];
          in.read(reinterpret_cast<char*>(rgb), 3);
          const std::uint32_t got = 0xFF000000u | static_cast<std::uint32_t>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2];
          EXPECT_EQ(got, Stored(format, x, y)) << name << " at " << x << "," << y;
        }
      }
    }
  }
}

// Little-endian bytes of a value.
void Put(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  // Lowest byte first: Put(out, 0x07E0, 2) appends E0 and then 07. At most 4 bytes may be asked
  // for, as a larger shift would exceed the 32-bit value.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Writes the 54 header bytes. The caller must then append exactly `extra` bytes of palette or bit
// masks and `pixelBytes` of rows, because the file size and the pixel offset are computed from
// them. A negative height is stored in two's complement.
std::vector<unsigned char> BmpHeader(int width, int height, int bits, std::uint32_t compression, int extra,
                                     int pixelBytes) {
  std::vector<unsigned char> out = {'B', 'M'};
  Put(out, static_cast<std::uint32_t>(54 + extra + pixelBytes), 4);
  Put(out, 0, 4);
  Put(out, static_cast<std::uint32_t>(54 + extra), 4);
  Put(out, 40, 4);
  Put(out, static_cast<std::uint32_t>(width), 4);
  Put(out, static_cast<std::uint32_t>(height), 4);
  Put(out, 1, 2);
  Put(out, static_cast<std::uint32_t>(bits), 2);
  Put(out, compression, 4);
  // Image size, two resolutions and two colour counts. A colour count of zero means the full
  // palette, 16 entries for 4 bits.
  for (int i = 0; i < 5; ++i) Put(out, 0, 4);
  return out;
}

TEST_F(ImageCodecTest, ReadsBmpVariantsOfOtherWriters) {
  // 4-bit palette, bottom row first: rows "0 1 2" (top) and "2 1 0" (bottom).
  std::vector<unsigned char> four = BmpHeader(3, 2, 4, 0, 16 * 4, 8);
  for (std::uint32_t i = 0; i < 16; ++i) Put(four, i * 0x111111u, 4);
  // Rows are padded to 4 bytes. Lowest byte first, the value becomes 21 00 00 00, whose halves
  // read 2, 1, 0; the top row's 01 20 00 00 reads 0, 1, 2.
  Put(four, 0x00000021u, 4);  // bottom row: 2 1 0, two pixels a byte, the first in the high half
  Put(four, 0x00002001u, 4);  // top row: 0 1 2
  Write("four.bmp", four);
  auto indexed = Bitmap::LoadFromFile(PathOf("four.bmp"));
  EXPECT_EQ(indexed->GetPixelFormat(), F::Indexed8);
  EXPECT_EQ(Row(*indexed, 0), (std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_EQ(Row(*indexed, 1), (std::vector<std::uint32_t>{2, 1, 0}));
  // The palette's fourth byte is zero in the file, yet the colour comes back opaque.
  EXPECT_EQ(indexed->GetPalette()->GetColor(2), 0xFF222222u);

  // 16-bit 5-6-5 bit fields, top row first (negative height).
  std::vector<unsigned char> sixteen = BmpHeader(2, -1, 16, 3, 12, 4);
  // The three masks for red, green and blue are the 12 extra bytes announced in the header.
  Put(sixteen, 0xF800, 4);
  Put(sixteen, 0x07E0, 4);
  Put(sixteen, 0x001F, 4);
  Put(sixteen, 0xF800, 2);  // red
  Put(sixteen, 0x07E0, 2);  // green
  Write("sixteen.bmp", sixteen);
  auto rgb = Bitmap::LoadFromFile(PathOf("sixteen.bmp"));
  EXPECT_EQ(rgb->GetPixelFormat(), F::RGB24);
  // Full fields must widen to full channels: 31 of 31 and 63 of 63 both become 255, not 248 or
  // 252.
  EXPECT_EQ(Row(*rgb, 0), (std::vector<std::uint32_t>{0xFF0000u, 0x00FF00u}));

  // Run-length compression is not read.
  Write("rle.bmp", BmpHeader(2, 2, 8, 1, 0, 4));
  EXPECT_EQ(ErrorOf([&] { Bitmap::LoadFromFile(PathOf("rle.bmp")); }), "Failed to load");
}

}  // namespace
}  // namespace image_codec_test
