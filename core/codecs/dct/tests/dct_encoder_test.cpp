/*
 * Encodes synthetic pictures and checks them by decoding them again, then hands the encoder
 * descriptions it must refuse. Rows builds each picture as a gradient; the round trip compares
 * size, component count and, at the top quality level, the samples. The refusals share one buffer
 * and compare the exact error text, so rewording a message in the encoder means changing it here.
 */
#include "core/codecs/dct/dct_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/codecs/dct/dct_decoder.h"

namespace dct_encoder_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Smooth rows of `components` samples, `stride` bytes apart; the padding holds noise.
Bytes Rows(int width, int height, int components, std::size_t stride) {
  // An encoder that ignored the stride would take these padding bytes for samples and miss the
  // expected values.
  Bytes data(stride * static_cast<std::size_t>(height), 0xA5);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width * components; ++x) {
      // The sum stays below 256 for the sizes used, so no value wraps into a sharp edge that JPEG
      // would blur: the 33 by 17 RGB case peaks at 60 + 64 + 16 + 40 = 180.
      data[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(60 + (x / components) * 2 + y + (x % components) * 20);
    }
  }
  return data;
}

TEST(DCTEncoder, EncodedRowsDecodeToThePicture) {
  struct Case {
    const char* name;
    int width, height, components;
    std::size_t padding;
    int level;
  };
  const Case cases[] = {
      {"grey", 40, 30, 1, 0, 4},    {"rgb with padded rows", 33, 17, 3, 5, 4},     {"cmyk", 16, 16, 4, 0, 4},
      {"one pixel", 1, 1, 3, 0, 3}, {"libjpeg's default quality", 24, 8, 1, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t rowBytes = static_cast<std::size_t>(c.width * c.components);
    const std::size_t stride = rowBytes + c.padding;
    const Bytes data = Rows(c.width, c.height, c.components, stride);
    const auto encoded = Core::EncodeDCT({c.width, c.height, c.components, data, stride}, c.level);
    ASSERT_TRUE(encoded.ok) << encoded.error;
    Core::DCTImageInfo info;
    const auto decoded = Core::DecodeDCT(encoded.data, Core::kDefaultDecodeCeiling, &info);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.components, c.components);
    ASSERT_EQ(decoded.data.size(), rowBytes * static_cast<std::size_t>(c.height));
    if (c.level != 4) continue;  // quality 100 stays close to a smooth picture
    for (int y = 0; y < c.height; ++y) {
      for (std::size_t x = 0; x < rowBytes; ++x) {
        const int want = data[static_cast<std::size_t>(y) * stride + x];
        // Decoded rows are packed, so this side steps by rowBytes and the source by stride, 99
        // against 104 in the RGB case.
        const int got = decoded.data[static_cast<std::size_t>(y) * rowBytes + x];
        ASSERT_LE(std::abs(got - want), 6) << "at row " << y << ", sample " << x;
      }
    }
  }
}

TEST(DCTEncoder, RefusesWhatItCannotEncode) {
  // Holds exactly 64 rows of 256 bytes, so one more row or one byte less breaks a 64-pixel-wide
  // CMYK picture.
  const Bytes data(64 * 64 * 4, 128);
  struct Case {
    const char* name;
    Core::DCTSamples samples;
    const char* error;
  };
  // In the overflow case the third row starts at SIZE_MAX - 1 and its 8 bytes wrap the end to 6,
  // which a plain sum would accept.
  const Case cases[] = {
      {"two components", {8, 8, 2, data, 16}, "DCTDecode: only grey, RGB and CMYK images can be encoded"},
      {"no components", {8, 8, 0, data, 8}, "DCTDecode: only grey, RGB and CMYK images can be encoded"},
      {"no width", {0, 8, 1, data, 8}, "DCTDecode: the image cannot be encoded"},
      {"negative height", {8, -1, 1, data, 8}, "DCTDecode: the image cannot be encoded"},
      {"wider than JPEG allows", {70000, 1, 1, data, 70000}, "DCTDecode: the image cannot be encoded"},
      {"stride shorter than a row", {8, 8, 3, data, 23}, "DCTDecode: the image cannot be encoded"},
      {"data shorter than the rows", {64, 65, 4, data, 256}, "DCTDecode: the image cannot be encoded"},
      {"last row runs past the data",
       {64, 64, 4, {data.data(), data.size() - 1}, 256},
       "DCTDecode: the image cannot be encoded"},
      {"stride that overflows", {8, 3, 1, data, SIZE_MAX / 2}, "DCTDecode: the image cannot be encoded"},
      {"no data", {8, 8, 1, {}, 8}, "DCTDecode: the image cannot be encoded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Core::EncodeDCT(c.samples, 2);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
  }
}

}  // namespace
}  // namespace dct_encoder_test
