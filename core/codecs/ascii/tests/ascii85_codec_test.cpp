/*
 * Checks the encoder against known texts, the decoder against well-formed and broken input, and
 * both together on random data. The failing cases also compare the bytes decoded before the error.
 */
#include "core/codecs/ascii/ascii85_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/test_bytes.h"

namespace ascii85_codec_test {
namespace {

using KeloTest::Bytes;

Bytes B(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string S(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ASCII85, EncodesGroupsZeroGroupsAndPartialGroups) {
  EXPECT_EQ(S(Core::EncodeASCII85(Bytes(4, 0)).data), "z~>");
  // The first four zeros become "z", while the fifth is a partial group and has to be spelled out.
  EXPECT_EQ(S(Core::EncodeASCII85(Bytes(5, 0)).data), "z!!~>");
  EXPECT_EQ(S(Core::EncodeASCII85(B("Man ")).data), "9jqo^~>");
  EXPECT_EQ(S(Core::EncodeASCII85(B("Man sure")).data), "9jqo^F*2M7~>");
  EXPECT_EQ(S(Core::EncodeASCII85(Bytes{}).data), "~>");
}

TEST(ASCII85, WritesLinesOfOneHundredCharacters) {
  const std::string text = S(Core::EncodeASCII85(Bytes(400, 0xA5)).data);
  // The 400 bytes make 100 groups and so 500 characters, with a line break after each hundred, the
  // last included, and then "~>".
  ASSERT_EQ(text.size(), 500u + 5u + 2u);
  for (std::size_t line = 0; line < 5; ++line) EXPECT_EQ(text[line * 101 + 100], '\n');
  EXPECT_EQ(text.substr(text.size() - 2), "~>");
}

TEST(ASCII85, DecodesWithOrWithoutTheEndMarker) {
  struct Case {
    const char* text;
    bool ok;
    const char* bytes;
  };
  const Case cases[] = {
      {"9jqo^F*2M7~>", true, "Man sure"},
      {"9jqo^F*2M7", true, "Man sure"},
      {"9jqo^F*2M7/c~>", true, "Man sure."},  // a group of two characters gives one byte
      {"9jqo^F*2M7/c", true, "Man sure"},  // without "~>" a partial group is lost
      {" 9j\tqo\r\n^\f~>\n ", true, "Man "},
      {"9jqo^~> x", false, "Man "},
      {"9jqo^~x", false, "Man "},
      {"9jqo^~", false, "Man "},
      {"9jz", false, ""},
      {"9jqo^{", false, "Man "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = Core::DecodeASCII85(B(c.text));
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(S(result.data), c.bytes);
    EXPECT_EQ(result.error.empty(), c.ok);
  }
  // Zero bytes need a check of their own, because the expected text in the table ends at its first
  // NUL.
  EXPECT_EQ(Core::DecodeASCII85(B("zz~>")).data, Bytes(8, 0));
}

TEST(ASCII85, RoundTripsRandomData) {
  for (std::size_t size : {0, 1, 2, 3, 4, 5, 999, 10000}) {
    Bytes data = KeloTest::RandomBytes(size, static_cast<std::uint32_t>(size));
    // The zeroed range starts and ends on a multiple of four, so it fills 50 whole groups.
    if (size == 10000) std::fill(data.begin() + 100, data.begin() + 300, 0);  // "z" groups too
    const auto decoded = Core::DecodeASCII85(Core::EncodeASCII85(data).data);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.data, data);
  }
}

TEST(ASCII85, OutputStopsAtTheLimit) {
  // Each "z" stands for four bytes, so 25 of them fill the limit and the next one is refused.
  const auto result = Core::DecodeASCII85(Bytes(1000, 'z'), 100);
  EXPECT_TRUE(result.limitReached);
  EXPECT_LE(result.data.size(), 100u);
}

}  // namespace
}  // namespace ascii85_codec_test
