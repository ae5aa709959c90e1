// Images turned into the bitmaps they draw through, and back; image files loaded as images.

#include <gtest/gtest.h>

#include <cstring>

#include "core/content/color/color_space_device_gray.h"
#include "core/content/color/color_space_device_rgb.h"
#include "core/content/images/core_image.h"
#include "graphics/bitmap.h"
#include "graphics/palette.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace core_image_convert_test {
namespace {

using Core::Image;
using Bytes = std::vector<std::uint8_t>;

// Four entries: entry i is red i * 60.
class FourReds : public Core::ColorSpace {
 public:
  // Reporting the indexed family is what makes ToBitmap choose an Indexed8 bitmap with a palette
  // for images in this space.
  std::int32_t GetFamily() const override { return Core::ECSF_Indexed; }
  std::int32_t GetComponentCount() const override { return 1; }
  // The highest index, so the palette made from this space has 3 + 1 = 4 entries, as the table
  // test checks.
  float GetRangeMax(std::int32_t) const override { return 3; }
  // The clamp comes before the cast, so 7.0 packs as 3 and -1.0 as 0; a fraction within the range
  // is cut off, 2.9 giving 2.
  void PackComponents(std::span<const float> components, std::uint8_t* out) const override {
    out[0] = static_cast<std::uint8_t>(std::clamp(components[0], 0.0f, 3.0f));
  }
  // Writes three bytes for each index, red first. An index past 3 takes the last entry: 7 becomes
  // 3, and 3 * 60 = 180 (0xB4) is its red.
  void ToRGBBuffer(const std::uint8_t* in, std::int32_t count, std::int32_t, std::uint8_t* out) const override {
    for (std::int32_t i = 0; i < count; ++i) {
      out[i * 3] = static_cast<std::uint8_t>(std::min<int>(in[i], 3) * 60);
      out[i * 3 + 1] = 0;
      out[i * 3 + 2] = 0;
    }
  }
};

// Builds an image and copies the packed samples into it. The copy stops at the shorter of the data
// and the image's own size, so the refusal tests can pass empty data for an image of any size.
std::shared_ptr<Image> Make(int width, int height, int bits, std::shared_ptr<Core::ColorSpace> space, const Bytes& data,
                            std::vector<Image::Range> decode = {}, bool mask = false) {
  auto image = std::make_shared<Image>(width, height, bits, std::move(space), std::move(decode), 1, false, mask);
  std::uint8_t* out = image->GetData(Image::kWrite);
  std::memcpy(out, data.data(), std::min(data.size(), image->GetDataSize()));
  return image;
}

// The bytes of row y of the bitmap, as many as its rows hold.
Bytes Row(Graphics::Bitmap& bitmap, int y) {
  // The stride is widened to a signed type before it is multiplied, so the row address also holds
  // for a negative or large stride. The row is copied out while the lock is held, because the
  // pointer belongs to the lock; rowLength, not the stride, bounds the copy.
  const auto lock = bitmap.Lock(nullptr, Graphics::LockMode::Read);
  Bytes row(lock.data + static_cast<std::ptrdiff_t>(y) * lock.stride,
            lock.data + static_cast<std::ptrdiff_t>(y) * lock.stride + lock.rowLength);
  bitmap.Unlock();
  return row;
}

// One table covers the choice of pixel format together with the bytes it holds, since the same
// sample bytes mean different things in different formats.
TEST(ImageToBitmap, EachKindOfImageGetsItsFormatAndPixels) {
  const auto gray = Core::ColorSpaceDeviceGray::Instance();
  const auto rgb = Core::ColorSpaceDeviceRgb::Instance();
  const Image::ColorKeys darkKeys = {{0, 10}, {0, 10}, {0, 10}};
  struct Case {
    const char* name;
    std::shared_ptr<Image> image;
    const Image::ColorKeys* keys;
    Graphics::PixelFormat::Enum format;
    Bytes firstRow;  // the leading bytes of row 0
    std::uint32_t firstPaletteEntry = 0;  // palette entry of the first pixel, for indexed bitmaps
  };
  // Worked values: 4-bit samples scale by 17, so 0xF7 gives 15 * 17 = 255 and 7 * 17 = 119. The
  // 16-bit samples 0xFFFF, 0x8000 and 0x007F become 255, 128 and 0, stored blue first. Colour key
  // ranges include their ends: (5, 10, 0) lies inside all three and gets alpha 0, while the green
  // of (5, 11, 0) is one too high, so that pixel stays opaque.
  const Case cases[] = {
      {"stencil mask copies its bits",
       Make(8, 1, 1, nullptr, {0xA5}, {}, true),
       nullptr,
       Graphics::PixelFormat::Alpha1,
       {0xA5}},
      {"stencil mask with Decode [1 0] inverts",
       Make(8, 1, 1, nullptr, {0xA5}, {{1, 0}}, true),
       nullptr,
       Graphics::PixelFormat::Alpha1,
       {0x5A}},
      {"1-bit grey with Decode [1 0] inverts every bit",
       Make(16, 1, 1, gray, {0xF0, 0x0F}, {{1, 0}}),
       nullptr,
       Graphics::PixelFormat::Gray1,
       {0x0F, 0xF0}},
      {"8-bit grey is copied",
       Make(3, 1, 8, gray, {0, 128, 255}),
       nullptr,
       Graphics::PixelFormat::Gray8,
       {0, 128, 255}},
      {"4-bit grey is scaled", Make(2, 1, 4, gray, {0xF7}), nullptr, Graphics::PixelFormat::Gray8, {255, 119}},
      {"8-bit grey with Decode [1 0]",
       Make(2, 1, 8, gray, {0, 200}, {{1, 0}}),
       nullptr,
       Graphics::PixelFormat::Gray8,
       {255, 55}},
      {"RGB becomes blue, green, red",
       Make(1, 1, 8, rgb, {10, 20, 30}),
       nullptr,
       Graphics::PixelFormat::RGB24,
       {30, 20, 10}},
      {"16-bit RGB decodes every sample",
       Make(1, 1, 16, rgb, {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x7F}),
       nullptr,
       Graphics::PixelFormat::RGB24,
       {0, 128, 255}},
      {"index past hival shows the last entry",
       Make(2, 1, 4, std::make_shared<FourReds>(), {0x71}),
       nullptr,
       Graphics::PixelFormat::Indexed8,
       {3, 1},
       0xFFB40000u},
      {"colour keys hide only pixels inside every range",
       Make(3, 1, 8, rgb, {5, 10, 0, 5, 11, 0, 200, 200, 200}),
       &darkKeys,
       Graphics::PixelFormat::ARGB32,
       {0, 10, 5, 0, 0, 11, 5, 255, 200, 200, 200, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bitmap = Image::ToBitmap(c.image, c.keys);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixelFormat(), c.format);
    EXPECT_EQ(bitmap->GetSize().width, c.image->GetWidth());
    const Bytes row = Row(*bitmap, 0);
    // A bitmap row may be longer than the bytes listed, so just the leading ones are compared;
    // this check keeps the range below from running past the row.
    ASSERT_GE(row.size(), c.firstRow.size());
    EXPECT_EQ(Bytes(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(c.firstRow.size())), c.firstRow);
    if (c.format == Graphics::PixelFormat::Indexed8) {
      const auto palette = bitmap->GetPalette();
      ASSERT_TRUE(palette);
      EXPECT_EQ(palette->GetColorsCount(), 4u);
      // Looks the colour up through the stored index, as drawing would: sample 7 was stored as 3,
      // whose entry is opaque red 180, 0xFFB40000.
      EXPECT_EQ(palette->GetColor(row[0]), c.firstPaletteEntry);
    }
  }
}

// Images that cannot be converted give a null bitmap, not an exception: no image, no width, no
// colour space, or a sample size that is not supported.
TEST(ImageToBitmap, NothingToConvertGivesNoBitmap) {
  EXPECT_FALSE(Image::ToBitmap(nullptr));
  EXPECT_FALSE(Image::ToBitmap(Make(0, 4, 8, Core::ColorSpaceDeviceGray::Instance(), {})));
  EXPECT_FALSE(Image::ToBitmap(Make(2, 2, 8, nullptr, {})));  // no colour space
  EXPECT_FALSE(Image::ToBitmap(Make(2, 2, 3, Core::ColorSpaceDeviceGray::Instance(), {})));  // 3-bit samples
}

// Goes from image to bitmap and back, to show that the samples, the resolution and the 1-bit depth
// survive both conversions.
TEST(ImageToBitmap, BitmapsComeBackAsImages) {
  auto rgb = Make(2, 1, 8, Core::ColorSpaceDeviceRgb::Instance(), {1, 2, 3, 4, 5, 6});
  // Two different values, so that swapping the horizontal and vertical resolution on the way would
  // show.
  rgb->SetResolution(150, 300);
  const auto back = Image::FromBitmap(Image::ToBitmap(rgb));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetColorSpace()->GetFamily(), Core::ECSF_DeviceRGB);
  // The bitmap between the two images holds blue first, so getting 1 to 6 back in order means that
  // the components were swapped twice.
  EXPECT_EQ(Bytes(back->GetData(Image::kRead), back->GetData(Image::kRead) + 6), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(back->GetResolutionX(), 150);
  EXPECT_EQ(back->GetResolutionY(), 300);
  EXPECT_TRUE(back->GetInterpolate());

  // Nine pixels need a second byte for the last one, so the row is not a whole number of bytes
  // wide. The depth must come back as 1, not widened to 8.
  const auto bits =
      Image::FromBitmap(Image::ToBitmap(Make(9, 1, 1, Core::ColorSpaceDeviceGray::Instance(), {0xC3, 0x80})));
  ASSERT_TRUE(bits);
  EXPECT_EQ(bits->GetBitsPerComponent(), 1);
  EXPECT_EQ(bits->GetData(Image::kRead)[0], 0xC3);
  EXPECT_FALSE(Image::FromBitmap(nullptr));
}

// PNG keeps pixels exactly, so the values read back are compared without a tolerance.
TEST(ImageToBitmap, FilesLoadAsRGBAndTheirAlpha) {
  KeloTest::ScratchFolder folder;
  auto argb = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(3, 2), Graphics::PixelFormat::ARGB32, 96, 96);
  // Alpha 0x80 over red: neither clear nor opaque, so a loader that dropped or thresholded the
  // alpha would not give 0x80 back.
  argb->ColorFill(nullptr, 0x80FF0000u);
  argb->SaveToFile(Platform::FromPath(folder / "alpha.png"));
  auto opaque = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(3, 2), Graphics::PixelFormat::RGB24, 96, 96);
  opaque->ColorFill(nullptr, 0xFF0000FFu);
  opaque->SaveToFile(Platform::FromPath(folder / "opaque.png"));

  const auto blue = Image::LoadFromFile(folder / "opaque.png");
  ASSERT_TRUE(blue);
  EXPECT_EQ(blue->GetWidth(), 3);
  EXPECT_EQ(blue->GetHeight(), 2);
  // The fill 0xFF0000FF is opaque blue, which an RGB image holds as 0, 0, 255.
  EXPECT_EQ(Bytes(blue->GetData(Image::kRead), blue->GetData(Image::kRead) + 3), (Bytes{0, 0, 255}));
  // A file without an alpha channel gives null, which a caller can tell from an alpha that is
  // opaque throughout.
  EXPECT_FALSE(Image::LoadAlphaFromFile(folder / "opaque.png"));

  const auto alpha = Image::LoadAlphaFromFile(folder / "alpha.png");
  ASSERT_TRUE(alpha);
  EXPECT_EQ(alpha->GetColorSpace()->GetFamily(), Core::ECSF_DeviceGray);
  EXPECT_EQ(alpha->GetData(Image::kRead)[0], 0x80);
  // Alpha loaded from a file has interpolation off, unlike the image made from a bitmap in the
  // test above.
  EXPECT_FALSE(alpha->GetInterpolate());
  // A file that is not there also gives null, with no exception to catch.
  EXPECT_FALSE(Image::LoadFromFile(folder / "missing.png"));
}

}  // namespace
}  // namespace core_image_convert_test
