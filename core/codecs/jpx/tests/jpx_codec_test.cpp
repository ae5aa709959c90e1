// JPEG 2000 through our own encoder and decoder: what the decoder reports of the data, the
// round trip of every layout the encoder takes, and data that must fail without harm.

#include "core/codecs/jpx/jpx_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "testing/test_bytes.h"

namespace jpx_codec_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A smooth picture with a little texture, `components` bytes a pixel.
Bytes Picture(int width, int height, int components) {
  Bytes data(static_cast<std::size_t>(width * height * components));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < components; ++c) {
        // The cast wraps sums above 255, so larger pictures also contain hard edges: at x = 299
        // the x term alone is 598. Near the origin nothing wraps; x = 5, y = 0, c = 1 gives 40 +
        // 10 + 30 + 12 = 92.
        data[static_cast<std::size_t>((y * width + x) * components + c)] =
            static_cast<std::uint8_t>(40 + x * 2 + y + c * 30 + ((x / 4 + y / 4) % 2) * 12);
      }
    }
  }
  return data;
}

// Reads b at every index of a, so callers must first make sure that b is at least as long.
// Identical data returns 99 to avoid dividing by zero.
double PSNR(const Bytes& a, const Bytes& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  if (sum == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 / (sum / static_cast<double>(a.size())));
}

TEST(JPXCodec, EncodedImagesDecodeToTheirLayout) {
  struct Case {
    const char* name;
    int width, height, components, level, tile;
    Core::JPXColorModel model;
    double minPSNR;
  };
  // Level 9 sets no size target and tile 0 means a single tile. The 300 by 140 picture needs 3 by
  // 2 tiles, with the last ones only 44 wide and 12 high. The single row has 77 raw bytes, so
  // level 2 aims at under 5 bytes, hence its low floor.
  const Case cases[] = {
      {"grey without size target", 40, 30, 1, 9, 0, Core::JPXColorModel::Gray, 40},
      {"rgb at the top level", 64, 48, 3, 4, 256, Core::JPXColorModel::RGB, 30},
      {"cmyk", 32, 32, 4, 9, 0, Core::JPXColorModel::CMYK, 40},
      {"rgb in 128-sample tiles", 300, 140, 3, 3, 128, Core::JPXColorModel::RGB, 28},
      {"one pixel", 1, 1, 3, 9, 0, Core::JPXColorModel::RGB, 30},
      {"a single row", 77, 1, 1, 2, 0, Core::JPXColorModel::Gray, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes picture = Picture(c.width, c.height, c.components);
    const auto stride = static_cast<std::size_t>(c.width * c.components);
    const auto encoded = Core::EncodeJPX({c.width, c.height, c.components, picture, stride}, c.level, c.tile);
    ASSERT_TRUE(encoded.ok) << encoded.error;
    Core::JPXImageInfo info;
    const auto decoded = Core::DecodeJPX(encoded.data, Core::kDefaultDecodeCeiling, &info);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.components, c.components);
    EXPECT_EQ(info.model, c.model);
    // Matters most for CMYK, whose fourth component must not be taken for alpha.
    EXPECT_FALSE(info.hadAlpha);
    // Guards the PSNR call below, which does not compare the sizes itself.
    ASSERT_EQ(decoded.data.size(), picture.size());
    EXPECT_GE(PSNR(picture, decoded.data), c.minPSNR);
  }
}

TEST(JPXCodec, QualityLevelsSetTheSizeTarget) {
  // Rate = target size as a fraction of the raw size; the output respects it within the headers.
  const Bytes picture = Picture(256, 256, 3);
  for (int level = 0; level <= 4; ++level) {
    SCOPED_TRACE(level);
    const auto encoded = Core::EncodeJPX({256, 256, 3, picture, 256 * 3}, level, 0);
    ASSERT_TRUE(encoded.ok) << encoded.error;
    // The fixed 448 bytes leave room for headers, which do not shrink with the rate. At level 0
    // the 196608 raw bytes allow about 4718 + 448 = 5166 bytes.
    EXPECT_LE(static_cast<double>(encoded.data.size()), picture.size() * Core::JPXRateOfLevel(level) + 448);
  }
  // The levels just outside 0 to 4 report no target.
  EXPECT_EQ(Core::JPXRateOfLevel(-1), 0.0);
  EXPECT_EQ(Core::JPXRateOfLevel(5), 0.0);
}

TEST(JPXCodec, EncoderRefusesWhatItCannotHold) {
  const Bytes picture = Picture(8, 8, 3);
  struct Case {
    const char* name;
    Core::JPXSamples samples;
  };
  // The picture holds 192 bytes in rows of 24. Each case breaks one rule: nine rows would need 216
  // bytes, and a stride of 20 would make rows overlap, while the two-component case has enough
  // data and fails on its count alone.
  const Case cases[] = {
      {"two components", {8, 8, 2, picture, 16}},
      {"no width", {0, 8, 3, picture, 24}},
      {"rows longer than the data", {8, 9, 3, picture, 24}},
      {"stride shorter than a row", {8, 8, 3, picture, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Core::EncodeJPX(c.samples, 4, 0).ok);
  }
}

TEST(JPXCodec, BadDataFailsWithoutHarm) {
  const Bytes picture = Picture(64, 64, 3);
  const auto encoded = Core::EncodeJPX({64, 64, 3, picture, 64 * 3}, 9, 0);
  ASSERT_TRUE(encoded.ok);
  Bytes truncated(encoded.data.begin(), encoded.data.begin() + static_cast<std::ptrdiff_t>(encoded.data.size() / 3));
  // A JP2 file opens with a signature box of 12 bytes, so this is recognisable as JP2 but holds no
  // image.
  Bytes headerOnly(encoded.data.begin(), encoded.data.begin() + 12);
  Bytes flipped = encoded.data;
  // The first 200 bytes stay intact, and XOR with a nonzero value changes every byte it touches.
  for (std::size_t i = 200; i < flipped.size(); i += 37) flipped[i] ^= 0x5A;
  struct Case {
    const char* name;
    Bytes data;
    std::size_t limit;
    bool mayDecode;  // damaged bodies may still decode to something
  };
  // The last case is valid data with a limit of 12287, one byte less than its 12288 bytes of
  // output.
  const Case cases[] = {
      {"empty", {}, Core::kDefaultDecodeCeiling, false},
      {"not JPEG 2000", KeloTest::RandomBytes(500, 3), Core::kDefaultDecodeCeiling, false},
      {"signature alone", headerOnly, Core::kDefaultDecodeCeiling, false},
      {"truncated", truncated, Core::kDefaultDecodeCeiling, true},
      {"damaged body", flipped, Core::kDefaultDecodeCeiling, true},
      {"output above the limit", encoded.data, 64 * 64 * 3 - 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Core::DecodeJPX(c.data, c.limit);
    if (!c.mayDecode) {
      EXPECT_FALSE(result.ok);
    }
    // Damaged data may decode or fail, but a success must still deliver the full picture size
    // rather than a short buffer.
    if (result.ok) {
      EXPECT_EQ(result.data.size(), picture.size());
    }
  }
}

}  // namespace
}  // namespace jpx_codec_test
