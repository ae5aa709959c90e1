// Damaged and hostile data: every decoder ends cleanly, reports failure where the data is
// unusable, and never goes past its output bound.

#include <gtest/gtest.h>

#include "core/codecs/ascii/ascii85_codec.h"
#include "core/codecs/ascii/run_length_codec.h"
#include "core/codecs/dct/dct_decoder.h"
#include "core/codecs/jbig2/jbig2_decoder.h"
#include "core/codecs/lzw/lzw_filter.h"
#include "testing/oracle_stream_data.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace hostile_input_test {
namespace {

using KeloTest::Bytes;

TEST(HostileInput, RandomBytesStayWithinTheBound) {
  constexpr std::size_t kBound = 100000;
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    const Bytes junk = KeloTest::RandomBytes(2000 + seed * 37, seed);
    EXPECT_LE(Core::CLZW_Filter(seed % 2 ? 15 : 1, 7, 3, 8).Decode(junk, kBound).data.size(), kBound);
    EXPECT_LE(Core::DecodeRunLength(junk, kBound).data.size(), kBound);
    EXPECT_LE(Core::DecodeASCII85(junk, kBound).data.size(), kBound);
    const auto jbig2 = Core::DecodeJBIG2(junk, kBound);
    EXPECT_LE(jbig2.data.size(), kBound);
    const auto dct = Core::DecodeDCT(junk, kBound);
    EXPECT_FALSE(dct.ok);
    EXPECT_FALSE(dct.error.empty());
  }
}

// A symbol dictionary that declares 805,306,624 symbols in 19 bytes, and a page of 64 × 64.
Bytes Segment(std::uint8_t number, std::uint8_t type, const Bytes& data) {
  Bytes segment = {0, 0, 0, number, type, 0x00, 0x01, 0, 0, 0, static_cast<std::uint8_t>(data.size())};
  segment.insert(segment.end(), data.begin(), data.end());
  return segment;
}
const Bytes kHugeDictionary = {0x00, 0x00, 0x01, 0x9F, 0x00, 0x00, 0x40, 0x01, 0x03, 0xE5,
                               0x00, 0x00, 0x00, 0x00, 0x30, 0x00, 0x01, 0x00, 0x00};
Bytes PageInformation(std::uint32_t width, std::uint32_t height) {
  Bytes info;
  for (const std::uint32_t value : {width, height, 0u, 0u}) {
    for (const int shift : {24, 16, 8, 0}) info.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  info.insert(info.end(), {0x00, 0x00, 0x00});
  return Segment(1, 48, info);
}
Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// What jbig2dec may hold is bounded by the page the data declares and the working memory, never
// by the output bound alone: dictionaries get the working memory wherever they stand, data
// without a page or with a page past the bound is refused before anything is decoded.
TEST(HostileInput, JBIG2MemoryIsBoundedByThePageNotByTheOutputBound) {
  constexpr std::size_t kSlack = std::size_t{1} << 20;
  const Bytes dictionary = Segment(0, 0, kHugeDictionary);
  const struct {
    const char* name;
    Bytes data;
    bool refusedUnread;  // failed before the decoder held anything
    bool limitReached;
  } cases[] = {
      {"a dictionary and no page", dictionary, true, false},
      {"a dictionary, then the page", Joined({dictionary, PageInformation(64, 64)}), false, false},
      {"the page, then a dictionary", Joined({PageInformation(64, 64), dictionary}), false, false},
      {"a page of 64 × 2147483647", Joined({PageInformation(64, 0x7FFFFFFF), dictionary}), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Core::JBIG2DecodeStats stats;
    const auto result = Core::DecodeJBIG2(c.data, Core::kDefaultDecodeCeiling, &stats);
    EXPECT_LE(result.data.size(), 64u * 64u / 8u);
    EXPECT_EQ(result.limitReached, c.limitReached);
    if (c.refusedUnread) {
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(stats.peakMemory, 0u);
    } else {
      EXPECT_LE(stats.peakMemory, Core::kJBIG2WorkingMemory + kSlack);
    }
  }
}

TEST(HostileInputOracleTest, TruncatedRealDataEndsCleanly) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto jpegFile = KeloTest::SamplePath("fpdf-images-smask.pdf");
  const auto fixture = KeloTest::SourcePath("core/codecs/tests/fixtures/codec-chains.pdf");
  KELO_REQUIRE_FILE(jpegFile);
  KELO_REQUIRE_FILE(fixture);
  const Bytes jpeg = KeloTest::QpdfRawStream(jpegFile, 14).value_or(Bytes{});
  const Bytes jbig2 = KeloTest::QpdfRawStream(fixture, 40).value_or(Bytes{});
  ASSERT_FALSE(jpeg.empty());
  ASSERT_FALSE(jbig2.empty());
  for (std::size_t keep : {std::size_t{1}, std::size_t{30}, std::size_t{200}, std::size_t{900}}) {
    // A cut JPEG still gives a picture of its full size; libjpeg fills in the rest.
    const auto dct = Core::DecodeDCT(
        Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(std::min(keep * 4, jpeg.size()))));
    if (dct.ok) {
      EXPECT_EQ(dct.data.size(), 104u * 71u * 3u);
    }
    const auto page = Core::DecodeJBIG2(
        Bytes(jbig2.begin(), jbig2.begin() + static_cast<std::ptrdiff_t>(std::min(keep, jbig2.size()))));
    if (page.ok) {
      EXPECT_EQ(page.data.size(), 52u * 314u);
    }
  }
  // A page larger than the bound is refused before it is handed out.
  const auto small = Core::DecodeJBIG2(jbig2, 1000);
  EXPECT_FALSE(small.ok);
  EXPECT_TRUE(small.data.empty());
  const auto smallJpeg = Core::DecodeDCT(jpeg, 1000);
  EXPECT_TRUE(smallJpeg.limitReached);
  EXPECT_TRUE(smallJpeg.data.empty());
}

}  // namespace
}  // namespace hostile_input_test
