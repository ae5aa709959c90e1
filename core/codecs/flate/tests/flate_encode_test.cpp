/*
 * Round-trips FlateEncode through zlib's own uncompress, then pins the default level and the error
 * text. The cases range from no bytes to 100000 mixed ones, and SCOPED_TRACE names the one that
 * fails.
 */
#include "core/codecs/flate/flate_encode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace flate_encode_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Inflate(const Bytes& compressed, std::size_t size) {
  // One spare byte gives empty data a real buffer, and lets a result one byte too long show up in
  // the comparison.
  Bytes out(size + 1);
  uLongf length = out.size();
  EXPECT_EQ(uncompress(out.data(), &length, compressed.data(), compressed.size()), Z_OK);
  out.resize(length);
  return out;
}

TEST(FlateEncode, CompressesWhatZlibInflatesBack) {
  Bytes mixed(100000);
  for (std::size_t i = 0; i < mixed.size(); ++i) mixed[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
  struct Case {
    const char* name;
    Bytes data;
  };
  const Case cases[] = {
      {"empty", {}},
      {"one byte", {0x42}},
      {"repeated", Bytes(50000, 'a')},
      {"mixed", mixed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Core::FlateEncode(c.data);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(result.data.empty());  // even nothing has a zlib header and trailer
    EXPECT_EQ(Inflate(result.data, c.data.size()), c.data);
  }
}

TEST(FlateEncode, UsesTheCoreLevel) {
  const Bytes data(20000, 'x');
  // compressBound is the worst case for this length, so compress2 cannot run out of room.
  Bytes expected(compressBound(data.size()));
  uLongf length = expected.size();
  ASSERT_EQ(compress2(expected.data(), &length, data.data(), data.size(), 6), Z_OK);
  expected.resize(length);
  EXPECT_EQ(Core::kFlateLevel, 6);
  EXPECT_EQ(Core::FlateEncode(data).data, expected);
}

TEST(FlateEncode, ARefusalCarriesZlibsStatus) {
  // The refusal must leave no partial data behind, and its error must end in zlib's numeric
  // status.
  const auto result = Core::FlateEncode(Bytes(10, 'a'), 42);  // no such level
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.data.empty());
  EXPECT_EQ(result.error, "Flate compression failed: " + std::to_string(Z_STREAM_ERROR));
}

}  // namespace
}  // namespace flate_encode_test
