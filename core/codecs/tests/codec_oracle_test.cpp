// Our decoders against independent ones on real data: qpdf for LZW, run length, ASCII85 and
// DCT; mutool for CCITT fax; the jbig2dec program for JBIG2. The fixture PDF re-encodes
// streams of the sample PDFs (see fixtures/make_codec_fixtures.py).

#include <gtest/gtest.h>

#include "core/codecs/ascii/ascii85_codec.h"
#include "core/codecs/ascii/run_length_codec.h"
#include "core/codecs/dct/dct_decoder.h"
#include "core/codecs/fax/ccitt_fax_decoder.h"
#include "core/codecs/jbig2/jbig2_decoder.h"
#include "core/codecs/lzw/lzw_filter.h"
#include "testing/oracle_stream_data.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace codec_oracle_test {
namespace {

using KeloTest::Bytes;

const std::filesystem::path kFixture = KeloTest::SourcePath("core/codecs/tests/fixtures/codec-chains.pdf");

// EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns a
// value. After a failure the caller therefore goes on with empty bytes.
Bytes Raw(const std::filesystem::path& pdf, int object) {
  auto raw = KeloTest::QpdfRawStream(pdf, object);
  EXPECT_TRUE(raw) << "qpdf cannot read object " << object;
  return raw.value_or(Bytes{});
}

TEST(CodecOracleTest, LZWMatchesQpdf) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_FILE(kFixture);
  struct Case {
    int object, predictor, colors, columns, earlyChange;
  };
  // The parameters must match how each object was encoded. Predictor 1 has no rows to rebuild, so
  // its colours and columns are simply 1. The predictor cases have rows of 104 × 3 = 312 bytes,
  // and with predictor 15 a filter byte before each.
  const Case cases[] = {
      {10, 1, 1, 1, 1},  // text
      {11, 1, 1, 1, 0},  // EarlyChange 0
      {12, 15, 3, 104, 1},  // PNG filters 0 to 4 row by row
      {13, 2, 3, 104, 1},  // TIFF predictor
      {21, 1, 1, 1, 1},  // long enough to clear the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    const auto expected = KeloTest::QpdfDecodedStream(kFixture, c.object);
    // Fatal, since the optional is dereferenced below.
    ASSERT_TRUE(expected);
    // The constructor takes columns before colours, the reverse of the order in Case.
    Core::CLZW_Filter filter(c.predictor, c.columns, c.colors, 8, c.earlyChange);
    const Core::CodecResult result = filter.Decode(Raw(kFixture, c.object));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.data, *expected);
  }
}

TEST(CodecOracleTest, RunLengthAndASCII85MatchQpdf) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_FILE(kFixture);
  const auto runLength = Core::DecodeRunLength(Raw(kFixture, 19));
  EXPECT_TRUE(runLength.ok);
  // If qpdf gives nothing, the expected bytes are empty, so output from the decoder still shows up
  // as a mismatch.
  EXPECT_EQ(runLength.data, KeloTest::QpdfDecodedStream(kFixture, 19).value_or(Bytes{}));
  const auto ascii85 = Core::DecodeASCII85(Raw(kFixture, 20));
  EXPECT_TRUE(ascii85.ok);
  EXPECT_EQ(ascii85.data, KeloTest::QpdfDecodedStream(kFixture, 20).value_or(Bytes{}));
}

TEST(CodecOracleTest, DCTMatchesQpdf) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    const char* file;
    int object, width, height, components;
  };
  const Case cases[] = {{"fpdf-images-smask.pdf", 14, 104, 71, 3}, {"word-cid-truetype-hybrid.pdf", 5, 709, 701, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto pdf = KeloTest::SamplePath(c.file);
    KELO_REQUIRE_FILE(pdf);
    Core::DCTImageInfo info;
    const auto result = Core::DecodeDCT(Raw(pdf, c.object), Core::kDefaultDecodeCeiling, &info);
    // Ends the whole test, so a failure in the first file leaves the second one unchecked.
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.data, KeloTest::QpdfDecodedStream(pdf, c.object).value_or(Bytes{}));
    // The byte count alone cannot tell the shape: 104 × 71 and 71 × 104 pixels of 3 components
    // both take 22152 bytes. The reported dimensions are therefore checked on their own.
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.components, c.components);
  }
}

// The Group 4 image of a real file, then the same picture in every other coding.
TEST(CodecOracleTest, CCITTFaxMatchesMutool) {
  KELO_REQUIRE_TOOL("mutool");
  KELO_REQUIRE_TOOL("qpdf");
  const auto sample = KeloTest::SamplePath("ccitt-pdftex-v14.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_FILE(kFixture);
  // This one picture is the reference for the real file and for every fixture case below, so the
  // test cannot go on without it.
  const auto picture = KeloTest::MutoolDecodedStream(sample, 71);
  ASSERT_TRUE(picture);

  Core::CCITTFaxParams g4;
  // A negative k selects Group 4, 0 selects one-dimensional coding and a positive k mixes one- and
  // two-dimensional lines. The cases below cover all three.
  g4.k = -1;
  g4.columns = 415;
  g4.rows = 314;  // the image's Height
  const auto sampleResult = Core::CCITTFaxDecoder(g4).Decode(Raw(sample, 71));
  ASSERT_TRUE(sampleResult.ok) << sampleResult.error;
  EXPECT_EQ(sampleResult.data, *picture);

  // Expected output for blackIs1. Whole bytes are flipped, so the padding counts too: 415 pixels
  // fill 52 bytes with one bit left over in each row, and the decoder has to invert that bit as
  // well.
  Bytes inverted(*picture);
  for (auto& b : inverted) b = static_cast<std::uint8_t>(~b);
  struct Case {
    int object, k;
    bool endOfLine, byteAlign, blackIs1, mutoolAgrees;
  };
  // Where mutoolAgrees is false (33, 36 and 38, all byte-aligned), the result is still compared
  // with the reference picture; only the second comparison, with mutool's own decoding of the
  // object, is left out.
  const Case cases[] = {
      {30, 0, false, false, false, true},  {31, 0, true, false, false, true},  {32, 0, false, true, false, true},
      {33, 0, true, true, false, false},   {34, 4, true, false, false, true},  {35, -1, false, false, false, true},
      {36, -1, false, true, false, false}, {37, -1, false, false, true, true}, {38, 2, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    Core::CCITTFaxParams params;
    params.k = c.k;
    params.columns = 415;
    params.rows = 314;
    params.endOfLine = c.endOfLine;
    params.encodedByteAlign = c.byteAlign;
    params.blackIs1 = c.blackIs1;
    const auto result = Core::CCITTFaxDecoder(params).Decode(Raw(kFixture, c.object));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.data, c.blackIs1 ? inverted : *picture);
    if (c.mutoolAgrees) {
      EXPECT_EQ(result.data, KeloTest::MutoolDecodedStream(kFixture, c.object).value_or(Bytes{}));
    }
  }
}

TEST(CodecOracleTest, JBIG2MatchesJbig2dec) {
  KELO_REQUIRE_TOOL("jbig2dec");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_FILE(kFixture);
  const Bytes page = Raw(kFixture, 40);
  const Bytes expected = KeloTest::Jbig2decPage(page).value_or(Bytes{});
  // A failed jbig2dec run has become empty bytes here. Without this check, a decoder that also
  // returned nothing would pass the comparison.
  ASSERT_FALSE(expected.empty()) << "jbig2dec cannot decode the page";
  const auto result = Core::DecodeJBIG2(page);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.data, expected);
  // mutool is a second opinion, not a requirement: without it the test still holds the result to
  // jbig2dec's page.
  if (KeloTest::HaveTool("mutool")) {
    EXPECT_EQ(result.data, KeloTest::MutoolDecodedStream(kFixture, 40).value_or(Bytes{}));
  }

  // Globals and page segments decode as one stream, globals first.
  Bytes joined = Raw(kFixture, 41);
  // Page segments can refer to symbols defined in the globals, so the order of joining matters.
  // The result must equal the page decoded from object 40, which needs no separate globals.
  const Bytes pageSegments = Raw(kFixture, 42);
  joined.insert(joined.end(), pageSegments.begin(), pageSegments.end());
  const auto withGlobals = Core::DecodeJBIG2(joined);
  ASSERT_TRUE(withGlobals.ok) << withGlobals.error;
  EXPECT_EQ(withGlobals.data, expected);
}

}  // namespace
}  // namespace codec_oracle_test
