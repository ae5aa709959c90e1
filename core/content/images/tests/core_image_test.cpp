/*
 * Checks how an image packs its samples, maps them to component values through its Decode ranges,
 * and is shrunk and cropped. Most pictures are 8-bit grey ones computed from a formula of x and y,
 * so the expected result can be worked out from the source by simple arithmetic. Resample compares
 * the requested resolution with the one the image carries, so a source needs its resolution set
 * before it is resampled. Where rounding may go either way the tests allow a difference of one
 * level; elsewhere they compare exactly.
 */
#include "core/content/images/core_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/content/images/sample_accessor.h"

namespace core_image_test {
namespace {

// A colour space that reports the family, component count and range maximum it is built with and
// overrides no colour conversion. Sizes, Decode ranges and resampling can thus be tested apart
// from real colour spaces.
class TestSpace : public Core::ColorSpace {
 public:
  TestSpace(std::int32_t family, std::int32_t components, float max = 1.0f)
      : family_(family), components_(components), max_(max) {}
  std::int32_t GetFamily() const override { return family_; }
  std::int32_t GetComponentCount() const override { return components_; }
  float GetRangeMax(std::int32_t) const override { return max_; }

 private:
  std::int32_t family_, components_;
  float max_;
};

std::shared_ptr<Core::ColorSpace> Gray() { return std::make_shared<TestSpace>(Core::ECSF_DeviceGray, 1); }
std::shared_ptr<Core::ColorSpace> Rgb() { return std::make_shared<TestSpace>(Core::ECSF_DeviceRGB, 3); }

// An 8-bit grey image whose sample at (x, y) is f(x, y).
template <class F>
std::shared_ptr<Core::Image> GrayImage(int width, int height, F f, float dpi = 300.0f) {
  // At 8 bits and one component a row is exactly width bytes long, which is why the samples can be
  // addressed by y * width + x below. Another depth or component count would need GetRowSize.
  auto image = std::make_shared<Core::Image>(width, height, 8, Gray());
  std::uint8_t* data = image->GetData(Core::Image::kWrite);
  for (int y = 0; y < height; ++y) {
    // The cast keeps the low 8 bits, so a formula that goes beyond 255 wraps; the ones used here
    // stay within the range or take the remainder themselves.
    for (int x = 0; x < width; ++x) data[y * width + x] = static_cast<std::uint8_t>(f(x, y));
  }
  image->SetResolution(dpi, dpi);
  return image;
}

// Valid for 8-bit images of one component, where a byte is a sample. Returning int keeps the sums
// and differences in the tests from wrapping.
int Sample(const std::shared_ptr<Core::Image>& image, int x, int y) {
  return image->GetData(Core::Image::kRead)[y * image->GetRowSize() + x];
}

TEST(CoreImage, RowsArePackedToWholeBytes) {
  // 9 one-bit samples take 2 bytes. Three RGB pixels of 4 bits are 3 * 3 * 4 = 36 bits, rounded up
  // to 5 bytes, and four such rows make 20. Rounding is done for each row, not for the whole
  // image.
  EXPECT_EQ(Core::Image(9, 4, 1, Gray()).GetRowSize(), 2u);
  EXPECT_EQ(Core::Image(3, 4, 4, Rgb()).GetRowSize(), 5u);
  EXPECT_EQ(Core::Image(3, 4, 4, Rgb()).GetDataSize(), 20u);
  EXPECT_EQ(Core::Image(10, 1, 1, Rgb(), {}, 0, false, true).GetRowSize(), 2u);  // a mask has one component
  EXPECT_EQ(Core::Image(96, 96, 8, Gray()).GetResolutionX(), 96.0f);
  // Sizes are checked, never wrapped around.
  EXPECT_THROW(Core::Image(2000000000, 2000000000, 16, Rgb()).GetDataSize(), std::length_error);
}

TEST(CoreImage, PixelsFollowTheDecodeRanges) {
  // Decode [1 0] turns sample 1 into 0.0 and sample 0 into 1.0. Pixel 0 sits in the top bit of the
  // byte.
  Core::Image inverted(8, 1, 1, Gray(), {{1.0f, 0.0f}});
  inverted.GetData(Core::Image::kWrite)[0] = 0b10000000;
  EXPECT_EQ(inverted.GetPixel(0, 0), std::vector<float>{0.0f});
  EXPECT_EQ(inverted.GetPixel(1, 0), std::vector<float>{1.0f});
  // Writing goes through the ranges backwards: the value 0.0 is stored as bit 1. Pixel 0 shares
  // the byte and must keep its bit, hence 0b11000000.
  inverted.SetPixel(1, 0, {0.0f});
  EXPECT_EQ(inverted.GetData(Core::Image::kRead)[0], 0b11000000);

  Core::Image rgb(2, 2, 16, Rgb());
  rgb.SetPixel(1, 1, {0.5f, 1.0f, 0.0f});
  const auto pixel = rgb.GetPixel(1, 1);
  // 0.5 falls between two 16-bit samples (32767.5 of 65535), so it comes back slightly off; the
  // ends of the range are exact.
  EXPECT_NEAR(pixel[0], 0.5f, 1e-4);
  EXPECT_EQ(pixel[1], 1.0f);
  EXPECT_EQ(pixel[2], 0.0f);
  // Values outside the range are clamped, not wrapped into the neighbouring bits.
  Core::Image two(4, 1, 2, Gray());
  // Starts from zero so that the byte shows just what SetPixel wrote. 7.0 is clamped to 1.0,
  // sample 3 in the second pair of bits, and -3.0 to sample 0 in the third.
  two.GetData(Core::Image::kWrite)[0] = 0;
  two.SetPixel(1, 0, {7.0f});
  two.SetPixel(2, 0, {-3.0f});
  EXPECT_EQ(two.GetData(Core::Image::kRead)[0], 0b00110000);
  two.SetPixel(9, 0, {1.0f});  // outside the image: nothing happens

  auto indexed = std::make_shared<TestSpace>(Core::ECSF_Indexed, 1, 15.0f);
  // With no Decode given, an indexed image maps its samples onto 0 to 15, so that a sample stays
  // its own index, where the other spaces map onto 0 to 1.
  EXPECT_EQ(Core::Image(1, 1, 4, indexed).GetDecodeRanges(), (std::vector<Core::Image::Range>{{0.0f, 15.0f}}));
  EXPECT_EQ(Core::Image(1, 1, 8, Rgb()).GetDecodeRanges().size(), 3u);
}

TEST(CoreImage, AreaAveragingHalvesTheResolution) {
  const auto source = GrayImage(10, 10, [](int x, int y) { return 10 * x + 7 * y; });
  // Going from 300 to 150 dpi halves each side, 10 to 5, so a new pixel covers exactly 2 x 2
  // source pixels.
  const auto half = Core::Image::Resample(source, 150.0f, 150.0f, Core::Image::kAverage);
  ASSERT_EQ(half->GetWidth(), 5);
  ASSERT_EQ(half->GetHeight(), 5);
  EXPECT_EQ(half->GetResolutionX(), 150.0f);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const double mean = (Sample(source, 2 * x, 2 * y) + Sample(source, 2 * x + 1, 2 * y) +
                           Sample(source, 2 * x, 2 * y + 1) + Sample(source, 2 * x + 1, 2 * y + 1)) /
                          4.0;
      // The first block holds 0, 10, 7 and 17, whose mean is 8.5; the tolerance accepts it rounded
      // either way.
      EXPECT_NEAR(Sample(half, x, y), mean, 1.0) << x << "," << y;
    }
  }
}

TEST(CoreImage, ResamplingNeverEnlarges) {
  const auto source = GrayImage(10, 6, [](int x, int) { return x; });
  // 600 dpi asks for more than the 300 the source has, so the size and the resolution both stay as
  // they were.
  const auto same = Core::Image::Resample(source, 600.0f, 600.0f, Core::Image::kAverage);
  EXPECT_EQ(same->GetWidth(), 10);
  EXPECT_EQ(same->GetHeight(), 6);
  EXPECT_EQ(same->GetResolutionX(), 300.0f);
  for (int method : {0, 1, 2}) {
    // At 10 of 300 dpi one pixel would shrink to a thirtieth of a pixel. A side never falls below
    // one pixel, and its sample passes through unchanged whichever method is used.
    const auto tiny = Core::Image::Resample(GrayImage(1, 1, [](int, int) { return 77; }), 10.0f, 10.0f, method);
    EXPECT_EQ(tiny->GetWidth(), 1);
    EXPECT_EQ(tiny->GetHeight(), 1);
    EXPECT_EQ(Sample(tiny, 0, 0), 77);
  }
  EXPECT_EQ(Core::Image::Resample(nullptr, 1.0f, 1.0f, 0), nullptr);
}

TEST(CoreImage, NearestAndBicubicSampling) {
  const auto source = GrayImage(8, 8, [](int x, int y) { return x * 30 + y; });
  const auto nearest = Core::Image::Resample(source, 75.0f, 75.0f, Core::Image::kSubsample);
  ASSERT_EQ(nearest->GetWidth(), 2);
  EXPECT_EQ(Sample(nearest, 1, 1), Sample(source, 6, 6));  // trunc(1 * 4 + 2)
  // A constant picture stays constant, edges included.
  const auto flat =
      Core::Image::Resample(GrayImage(9, 7, [](int, int) { return 123; }), 100.0f, 100.0f, Core::Image::kBicubic);
  // At the borders the kernel reaches beyond the picture. Weight lost there would darken the outer
  // pixels by more than the one level allowed.
  for (int y = 0; y < flat->GetHeight(); ++y) {
    for (int x = 0; x < flat->GetWidth(); ++x) EXPECT_NEAR(Sample(flat, x, y), 123, 1);
  }
  // A hard edge makes the kernel overshoot: results stay within the range.
  const auto edge = Core::Image::Resample(GrayImage(12, 12, [](int x, int) { return x < 6 ? 0 : 255; }), 200.0f, 200.0f,
                                          Core::Image::kBicubic);
  // Unclamped, a value just below 0 would wrap to nearly 255 when stored in a byte, and one just
  // above 255 to nearly 0.
  EXPECT_EQ(Sample(edge, 0, 0), 0);
  EXPECT_EQ(Sample(edge, edge->GetWidth() - 1, 0), 255);
}

TEST(CoreImage, AreaAveragingWeighsPartlyCoveredPixels) {
  // 300 to 72 dpi: each new pixel covers 4 1/6 source pixels each way, so its footprint cuts
  // through pixels on every side. The mean of the covered parts, worked out pixel by pixel.
  const auto source = GrayImage(50, 25, [](int x, int y) { return (x * 37 + y * 11) % 256; });
  const auto reduced = Core::Image::Resample(source, 72.0f, 72.0f, Core::Image::kAverage);
  ASSERT_EQ(reduced->GetWidth(), 12);
  ASSERT_EQ(reduced->GetHeight(), 6);
  // The size of a footprint in source pixels, 4.1667 each way. The new sides come out whole (50 *
  // 72 / 300 = 12 and 25 * 72 / 300 = 6), so the footprints tile the source exactly.
  const double sx = 50.0 / 12, sy = 25.0 / 6;
  // Here j counts columns and i counts rows of the reduced image.
  for (int j = 0; j < 12; ++j) {
    for (int i = 0; i < 6; ++i) {
      double sum = 0;
      for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 50; ++x) {
          // The overlap of source column x with the footprint, zero when they do not meet. For j =
          // 0, which spans 0 to 4.1667, column 4 counts 0.1667 and column 5 would be negative, so
          // it is held at 0.
          const double w = std::max(0.0, std::min(x + 1.0, (j + 1) * sx) - std::max<double>(x, j * sx));
          const double h = std::max(0.0, std::min(y + 1.0, (i + 1) * sy) - std::max<double>(y, i * sy));
          sum += w * h * Sample(source, x, y);
        }
      }
      EXPECT_NEAR(Sample(reduced, j, i), sum / (sx * sy), 1.0) << j << "," << i;
    }
  }
}

TEST(CoreImage, EveryMethodKeepsAFlatPictureInEveryComponentAndSampleSize) {
  struct Case {
    const char* name;
    std::int32_t bits;
    std::shared_ptr<Core::ColorSpace> space;
    std::vector<Core::Image::Range> decode;
    std::vector<std::uint32_t> samples;  // one pixel's raw samples
  };
  const Case cases[] = {
      {"8-bit RGB", 8, Rgb(), {}, {10, 200, 123}},
      {"16-bit grey", 16, Gray(), {}, {40000}},
      {"1-bit grey, Decode [1 0]", 1, Gray(), {{1.0f, 0.0f}}, {1}},
      {"4-bit RGB", 4, Rgb(), {}, {3, 15, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The accessors address raw samples by their position in a row whatever the sample size, so
    // one loop fills and checks all the cases.
    const auto accessors = Core::SelectSampleAccessors(c.bits);
    auto image = std::make_shared<Core::Image>(37, 29, c.bits, c.space, c.decode);
    image->SetResolution(300.0f, 300.0f);
    const auto components = c.samples.size();
    for (int y = 0; y < 29; ++y) {
      // Rows start on whole bytes, so the step is GetRowSize: 37 one-bit samples take 5 bytes, not
      // 37 / 8 of one.
      std::uint8_t* row = image->GetData(Core::Image::kWrite) + y * image->GetRowSize();
      for (std::size_t s = 0; s < 37 * components; ++s) accessors.write(row, s, c.samples[s % components]);
    }
    for (int method : {0, 1, 2}) {
      const auto reduced = Core::Image::Resample(image, 72.0f, 72.0f, method);
      // The new sides are cut down to whole pixels, not rounded: 37 * 0.24 = 8.88 gives 8 and 29 *
      // 0.24 = 6.96 gives 6.
      ASSERT_EQ(reduced->GetWidth(), 8);
      ASSERT_EQ(reduced->GetHeight(), 6);
      EXPECT_EQ(reduced->GetBitsPerComponent(), c.bits);
      EXPECT_EQ(reduced->GetDecode(), c.decode);
      for (int y = 0; y < 6; ++y) {
        const std::uint8_t* row = reduced->GetData(Core::Image::kRead) + y * reduced->GetRowSize();
        // Raw samples are compared exactly. A 16-bit 40000 that passed through 8 bits on the way
        // would not come back as 40000.
        for (std::size_t s = 0; s < 8 * components; ++s)
          ASSERT_EQ(accessors.read(row, s), c.samples[s % components]) << "method " << method << " sample " << s;
      }
    }
  }
}

TEST(CoreImage, CropTakesFractionsAndStaysInside) {
  const auto source = GrayImage(
      10, 8, [](int x, int y) { return 16 * y + x; }, 144.0f);
  // Half of 10 columns starts at column 5 and a quarter of 8 rows at row 2, leaving 5 x 6 pixels;
  // the corner samples below pin both ends.
  const auto right = Core::Image::Crop(source, Math::Rectangle(0.5f, 0.25f, 1.0f, 1.0f));
  ASSERT_EQ(right->GetWidth(), 5);
  ASSERT_EQ(right->GetHeight(), 6);
  EXPECT_EQ(right->GetResolutionX(), 144.0f);
  EXPECT_EQ(Sample(right, 0, 0), Sample(source, 5, 2));
  EXPECT_EQ(Sample(right, 4, 5), Sample(source, 9, 7));
  // Fractions beyond the edges are kept inside the image.
  const auto beyond = Core::Image::Crop(source, Math::Rectangle(0.8f, -1.0f, 3.0f, 2.0f));
  // 0.8 * 10 starts at column 8 and leaves two columns; the top of -1 is moved to row 0, so all 8
  // rows remain.
  EXPECT_EQ(beyond->GetWidth(), 2);
  EXPECT_EQ(beyond->GetHeight(), 8);
  EXPECT_EQ(Sample(beyond, 1, 7), Sample(source, 9, 7));

  // Sub-byte samples are copied one by one.
  auto bits = std::make_shared<Core::Image>(12, 2, 1, Gray());
  bits->GetData(Core::Image::kWrite)[0] = 0b10110011;
  bits->GetData(Core::Image::kWrite)[1] = 0b10100000;
  bits->GetData(Core::Image::kWrite)[2] = 0;
  bits->GetData(Core::Image::kWrite)[3] = 0;
  const auto part = Core::Image::Crop(bits, Math::Rectangle(0.25f, 0.0f, 1.0f, 0.5f));
  ASSERT_EQ(part->GetWidth(), 9);
  ASSERT_EQ(part->GetHeight(), 1);
  // The crop starts at 0.25 * 12 = column 3, in the middle of a byte, so the bits have to be
  // shifted: columns 3 to 10 give 10011101. The ninth pixel, column 11, is the top bit of the next
  // byte and is masked out there, leaving the padding bits unchecked.
  EXPECT_EQ(part->GetData(Core::Image::kRead)[0], 0b10011101);
  EXPECT_EQ(part->GetData(Core::Image::kRead)[1] & 0x80, 0);
}

}  // namespace
}  // namespace core_image_test
