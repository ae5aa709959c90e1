/*
 * Feeds the fax decoder hand-written code sequences, spelled as text of zeros and ones, and checks
 * the rows, sizes and errors that come back. Bits packs the text into bytes and Params sets the
 * coding, width and height; tests that need other options change the returned struct. K and
 * EndOfLine decide which of the decoder's two readers goes first, so a case exercises the reader
 * its parameters select, and a failure there can still be turned into success by the other one.
 */
#include "core/codecs/fax/ccitt_fax_decoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "testing/test_bytes.h"

namespace ccitt_fax_decoder_test {
namespace {

using KeloTest::Bytes;

const std::string kEOL = "000000000001";

// Packs a text of '0' and '1' into bytes, most significant bit first, padding with 0.
Bytes Bits(const std::string& bits) {
  // Up to seven zero bits can follow the last code. The table decoder skips them as fill, so they
  // add no row.
  Bytes out((bits.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '1') out[i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
  }
  return out;
}

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

Core::CCITTFaxParams Params(int k, int columns, int rows = 0) {
  Core::CCITTFaxParams params;
  params.k = k;
  params.columns = columns;
  params.rows = rows;
  return params;
}

TEST(CCITTFaxDecoder, RowsArePaddedToWholeBytes) {
  // All-white rows in two-dimensional coding: one V0 code each.
  const auto narrow = Core::CCITTFaxDecoder(Params(-1, 10)).Decode(Bits("111" + kEOL + kEOL));
  ASSERT_TRUE(narrow.ok) << narrow.error;
  // Ten columns take two bytes, so three rows make six. The inversion for BlackIs1 false covers
  // whole bytes, which turns the six padding bits of each row into ones too.
  EXPECT_EQ(narrow.data, Bytes(6, 0xFF));
  EXPECT_EQ(Core::CCITTFaxDecoder(Params(-1, 1728)).BytesPerRow(), 216u);
}

TEST(CCITTFaxDecoder, KnownRowsBoundTheOutputWithOrWithoutEndOfBlock) {
  const std::string white10 = "00111";
  struct Case {
    const char* name;
    Core::CCITTFaxParams params;
    std::string bits;
    std::size_t size;
  };
  auto eol = [](Core::CCITTFaxParams params) {
    params.endOfLine = true;
    return params;
  };
  auto noEndOfBlock = [](Core::CCITTFaxParams params) {
    params.endOfBlock = false;
    return params;
  };
  // Sixteen or ten columns both take two bytes a row, so each size is twice the number of rows
  // kept: 20 rows give 40 bytes with the height unknown and 20 bytes when it is 10. The mixed case
  // starts with a one-dimensional row; without EOL codes the row count then selects
  // two-dimensional coding for the second, where a single 1 completes it.
  const Case cases[] = {
      {"2D, height unknown", Params(-1, 16), Repeat("1", 20) + kEOL + kEOL, 40},
      {"2D, EndOfBlock true", Params(-1, 16, 10), Repeat("1", 20) + kEOL + kEOL, 20},
      {"2D, EndOfBlock false", noEndOfBlock(Params(-1, 16, 10)), Repeat("1", 20) + kEOL + kEOL, 20},
      {"1D between EOL codes", eol(Params(0, 10, 2)), kEOL + Repeat(white10 + kEOL, 5) + Repeat(kEOL, 5), 4},
      {"1D without EOL codes", Params(0, 10, 3), Repeat(white10, 8), 6},
      {"mixed", Params(4, 10, 2), white10 + Repeat("1", 10), 4},
  };
  for (const Case& c : cases) {
    const auto result = Core::CCITTFaxDecoder(c.params).Decode(Bits(c.bits));
    EXPECT_TRUE(result.ok) << c.name << ": " << result.error;
    EXPECT_EQ(result.data.size(), c.size) << c.name;
  }
}

TEST(CCITTFaxDecoder, ColumnsAreBoundedAndPositionsDoNotOverflow) {
  const std::string kVR3 = "0000011";
  struct Case {
    const char* name;
    int columns;
    std::string bits;
    std::size_t size;  // 0 when refused
    std::string error;  // the start of the refusal
  };
  const Case cases[] = {
      // One byte of V0 codes completes eight whole rows.
      {"widest row", Core::CCITTFaxDecoder::kMaxColumns, "11111111", 8 * 8192, ""},
      // b1 at the end of the row plus 3, clamped to the row.
      {"vertical right at the end", Core::CCITTFaxDecoder::kMaxColumns, kVR3, 8192, ""},
      {"one column too many", Core::CCITTFaxDecoder::kMaxColumns + 1, "11111111", 0,
       "CCITTFaxDecode: Columns 65536 exceeds 65535"},
      {"largest int", INT_MAX, "11111111", 0, "CCITTFaxDecode: Columns 2147483647 exceeds 65535"},
      {"largest int, vertical right", INT_MAX, kVR3, 0, "CCITTFaxDecode: Columns 2147483647"},
  };
  for (const Case& c : cases) {
    const auto result = Core::CCITTFaxDecoder(Params(-1, c.columns)).Decode(Bits(c.bits));
    EXPECT_EQ(result.ok, c.error.empty()) << c.name << ": " << result.error;
    EXPECT_EQ(result.data.size(), c.size) << c.name;
    // The refused widths fail on the column bound, not on the output limit, so callers are not
    // told that a larger limit would help.
    EXPECT_FALSE(result.limitReached) << c.name;
    // For accepted cases the expected text is empty and this compares nothing; the check of ok
    // above covers them.
    EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << c.name;
  }
}

TEST(CCITTFaxDecoder, EndOfDataCodes) {
  const std::string white10 = "00111";
  // Six EOL codes end a one-dimensional stream; what follows is not read.
  const auto oneD = Core::CCITTFaxDecoder(Params(0, 10)).Decode(Bits(white10 + white10 + Repeat(kEOL, 6) + white10));
  EXPECT_TRUE(oneD.ok);
  // Two rows of two bytes; reading on past the sixth EOL would add a third row and give 6.
  EXPECT_EQ(oneD.data.size(), 4u);
  // Two end a two-dimensional one.
  const auto twoD = Core::CCITTFaxDecoder(Params(-1, 10)).Decode(Bits("11" + kEOL + kEOL + "1111"));
  // The four codes after the second EOL would each add a row, 12 bytes in all instead of 4.
  EXPECT_EQ(twoD.data.size(), 4u);
}

TEST(CCITTFaxDecoder, RowCutOffByTheEndOfDataIsKeptWhite) {
  // Horizontal mode: white 3, black 2; then the data ends.
  const Bytes data = Bits(
      "001"
      "1000"
      "11");
  const auto result = Core::CCITTFaxDecoder(Params(-1, 16)).Decode(data);
  ASSERT_TRUE(result.ok) << result.error;
  // Pixels 3 and 4 are black, 00011000 or 0x18 in the row buffer, which inverts to 0xE7. The
  // second byte was never reached and stays white.
  EXPECT_EQ(result.data, (Bytes{0xE7, 0xFF}));
  Core::CCITTFaxParams blackIs1 = Params(-1, 16);
  blackIs1.blackIs1 = true;
  EXPECT_EQ(Core::CCITTFaxDecoder(blackIs1).Decode(data).data, (Bytes{0x18, 0x00}));
}

TEST(CCITTFaxDecoder, BitSerialDecoderResynchronisesAtEOL) {
  const std::string row =
      "0111"
      "10"
      "1100";  // white 2, black 3, white 5
  // The longest run code has 13 bits, so the fourteenth unmatched bit ends the row and the decoder
  // searches for the next EOL. The runs already painted are kept and the rest stays white, which
  // is why this row comes out equal to its intact neighbours.
  const std::string damaged =
      "0111"
      "10"
      "00000000011111";  // no code after the black run
  Core::CCITTFaxParams params = Params(0, 10, 3);
  params.endOfLine = true;
  const auto result =
      Core::CCITTFaxDecoder(params).Decode(Bits(kEOL + row + kEOL + damaged + kEOL + row + Repeat(kEOL, 6)));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.data, (Bytes{0xC7, 0xFF, 0xC7, 0xFF, 0xC7, 0xFF}));
}

TEST(CCITTFaxDecoder, InvalidCodesFailWithoutData) {
  // An extension code, then a run that passes the end of the row.
  for (const std::string& bits :
       {std::string("0000001") + "1" + Repeat("1", 16), std::string("001") + "10011" + "11"}) {
    // With K below 0 a failure of the table decoder still leads to the bit-serial one, which finds
    // no EOL code here, so both have to fail. In the second input the white run fills all 8
    // columns and the black run of 2 has no room.
    const auto result = Core::CCITTFaxDecoder(Params(-1, 8)).Decode(Bits(bits));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.data.empty());
    EXPECT_FALSE(result.error.empty());
  }
  EXPECT_FALSE(Core::CCITTFaxDecoder(Params(-1, 0)).Decode(Bits("1")).ok);
  EXPECT_FALSE(Core::CCITTFaxDecoder(Params(0, 8)).Decode(Bytes{}).ok);
}

TEST(CCITTFaxDecoder, OutputStaysWithinTheLimit) {
  const Bytes manyRows = Bits(Repeat("1", 8000));
  // A row takes 216 bytes, so four fit in 864 and a fifth would need 1080.
  const auto result = Core::CCITTFaxDecoder(Params(-1, 1728)).Decode(manyRows, 1000);
  EXPECT_TRUE(result.limitReached);
  EXPECT_LE(result.data.size(), 1000u);
  // One row would need 134217728 bytes. The output limit is tested before the column bound, so
  // this counts as a limit reached although the width is also above kMaxColumns.
  EXPECT_TRUE(Core::CCITTFaxDecoder(Params(-1, 1 << 30)).Decode(manyRows, 1000).limitReached);
  // Garbage in every coding: no crash, nothing beyond the limit.
  for (int k : {-1, 0, 3}) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
      // Widths run from 1 to 1844 columns, and the remainders of the seed by 2 and 3 pair both
      // flags in all four ways.
      Core::CCITTFaxParams params = Params(k, 1 + static_cast<int>(seed) * 97, 50);
      params.endOfLine = seed % 2 == 0;
      params.encodedByteAlign = seed % 3 == 0;
      const auto garbage = Core::CCITTFaxDecoder(params).Decode(KeloTest::RandomBytes(4000, seed), 5000);
      EXPECT_LE(garbage.data.size(), 5000u);
    }
  }
}

}  // namespace
}  // namespace ccitt_fax_decoder_test
