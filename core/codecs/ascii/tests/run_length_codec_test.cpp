/*
 * Checks the exact bytes of runs and literals at their length limits, then decoding of cut-off
 * input, round trips and the output limit.
 */
#include "core/codecs/ascii/run_length_codec.h"

#include <gtest/gtest.h>

#include "testing/test_bytes.h"

namespace run_length_codec_test {
namespace {

using KeloTest::Bytes;

TEST(RunLength, EncodesRunsAndLiterals) {
  struct Case {
    Bytes in, out;
  };
  // With 129 different bytes the input is one longer than the longest literal, which forces a
  // split.
  Bytes distinct(129);
  for (std::size_t i = 0; i < distinct.size(); ++i) distinct[i] = static_cast<std::uint8_t>(i);
  Bytes distinctOut;
  distinctOut.push_back(127);
  for (std::size_t i = 0; i < 128; ++i) distinctOut.push_back(distinct[i]);
  // The second literal has length byte 0 and holds the value 128; the last 128 is the end marker.
  for (std::uint8_t b : {0, 128, 128}) distinctOut.push_back(b);
  const Case cases[] = {
      {{7, 7, 9}, {255, 7, 0, 9, 128}}, {{1, 2, 3}, {2, 1, 2, 3, 128}},         {{5}, {0, 5, 128}},
      {{1, 2, 2}, {0, 1, 255, 2, 128}}, {Bytes(130, 4), {129, 4, 255, 4, 128}},  // runs of 128 and 2
      {distinct, distinctOut},  // literals of 128 and 1
  };
  for (const Case& c : cases) {
    const auto result = Core::EncodeRunLength(c.in);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.data, c.out);
  }
  EXPECT_FALSE(Core::EncodeRunLength(Bytes{}).ok);
}

TEST(RunLength, Decodes) {
  EXPECT_EQ(Core::DecodeRunLength(Bytes{2, 1, 2, 3, 128}).data, (Bytes{1, 2, 3}));
  EXPECT_EQ(Core::DecodeRunLength(Bytes{255, 7, 0, 9, 128, 0, 1}).data, (Bytes{7, 7, 9}));  // 128 ends the data
  EXPECT_EQ(Core::DecodeRunLength(Bytes{4, 1, 2}).data, (Bytes{1, 2}));  // a literal cut off by the end
  // The length byte announces a run of 7, but the byte to repeat is absent, so nothing is written.
  EXPECT_EQ(Core::DecodeRunLength(Bytes{250}).data, Bytes{});
  const auto empty = Core::DecodeRunLength(Bytes{128});
  EXPECT_FALSE(empty.ok);
  EXPECT_TRUE(empty.data.empty());
  EXPECT_FALSE(Core::DecodeRunLength(Bytes{}).ok);
}

TEST(RunLength, RoundTripsRandomData) {
  // Seeds start at 1 so that the data is never empty, which the encoder would refuse.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    const Bytes data = KeloTest::RandomBytes(seed * 97, seed, seed % 2 ? 3 : 256);
    const auto decoded = Core::DecodeRunLength(Core::EncodeRunLength(data).data);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.data, data);
  }
}

TEST(RunLength, OutputStopsAtTheLimit) {
  Bytes bomb;
  // Each pair expands to 128 zeros. The limit of 1000 falls inside the eighth run, after 896
  // bytes, so that run must be cut.
  for (int i = 0; i < 10000; ++i) bomb.insert(bomb.end(), {129, 0});
  const auto result = Core::DecodeRunLength(bomb, 1000);
  EXPECT_TRUE(result.limitReached);
  EXPECT_EQ(result.data.size(), 1000u);
}

}  // namespace
}  // namespace run_length_codec_test
