// The filter chain against independent decoders on real files: qpdf's decoded stream data
// (mutool's for CCITT fax and a DecodeParms array qpdf refuses, jbig2dec's for JBIG2).

#include "core/objects/filters/stream_filters.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <thread>

#include "core/objects/filters/stream_decode_reader.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/oracle_stream_data.h"
#include "testing/qpdf_object_source.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace stream_filters_test {
namespace {

using KeloTest::Bytes;

enum class Oracle { kQpdf, kMutool };

struct Case {
  const char* file;  // a sample, or the fixture when null
  std::vector<int> objects;
  Oracle oracle = Oracle::kQpdf;
};

std::filesystem::path PathOf(const char* file) {
  return file ? KeloTest::SamplePath(file) : KeloTest::SourcePath("core/codecs/tests/fixtures/codec-chains.pdf");
}

TEST(StreamFiltersOracleTest, DecodedBytesMatchIndependentDecoders) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("mutool");
  const Case cases[] = {
      {nullptr, {10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21}},  // LZW, predictors, chains, abbreviations
      {nullptr, {18}, Oracle::kMutool},  // DecodeParms array shorter than Filter
      {nullptr, {31, 34, 35, 37}, Oracle::kMutool},  // CCITT codings and BlackIs1
      {"ccitt-pdftex-v14.pdf", {71}, Oracle::kMutool},  // Group 4, Rows from Height
      {"fpdf-images-smask.pdf", {4, 6, 8, 10, 11, 12, 13, 14}},  // Flate with PNG predictors, DCT
      {"linearized-xrefstm-xetex.pdf", {21, 23}},  // cross-reference streams, predictor 12
      {"truetype-quartz-v13.pdf", {2}},  // Length given by reference
      {"word-cid-truetype-hybrid.pdf", {5}},  // DCT
      {"pdftex-outlines-labels.pdf", {101}},
  };
  for (const Case& c : cases) {
    const auto path = PathOf(c.file);
    KELO_REQUIRE_FILE(path);
    KeloTest::QpdfObjectSource file(path);
    for (int object : c.objects) {
      SCOPED_TRACE(path.string() + " object " + std::to_string(object));
      Core::PDFObjectStream* stream = file.LoadStream(object);
      ASSERT_NE(stream, nullptr);
      std::string error;
      EXPECT_TRUE(Core::DecodeStreamData(*stream, &file, {}, &error)) << error;
      EXPECT_EQ(stream->GetState(), Core::StreamState::Decoded);
      const auto expected = c.oracle == Oracle::kQpdf ? KeloTest::QpdfDecodedStream(path, object)
                                                      : KeloTest::MutoolDecodedStream(path, object);
      ASSERT_TRUE(expected);
      EXPECT_EQ(stream->GetBuffer(), *expected);
    }
  }
}

TEST(StreamFiltersOracleTest, JBIG2WithAndWithoutGlobalsMatchesJbig2dec) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("jbig2dec");
  const auto path = PathOf(nullptr);
  KELO_REQUIRE_FILE(path);
  const auto page = KeloTest::QpdfRawStream(path, 40);
  ASSERT_TRUE(page);
  const auto expected = KeloTest::Jbig2decPage(*page);
  ASSERT_TRUE(expected);
  ASSERT_EQ(expected->size(), 314u * 52u);

  KeloTest::QpdfObjectSource file(path);
  for (int object : {40, 42}) {  // 42 names its page information in JBIG2Globals (object 41)
    SCOPED_TRACE(object);
    Core::PDFObjectStream* stream = file.LoadStream(object);
    ASSERT_NE(stream, nullptr);
    std::string error;
    EXPECT_TRUE(Core::DecodeStreamData(*stream, &file, {}, &error)) << error;
    EXPECT_EQ(stream->GetBuffer(), *expected);
  }
  // The globals' decoded data is released after use.
  EXPECT_FALSE(file.LoadStream(41)->HasData());
}

// A stream built in memory, its dictionary in PDF syntax.
std::unique_ptr<Core::PDFObjectStream> MakeStream(const std::string& dictionary, Bytes data) {
  auto parsed = KeloTest::ParsePdfObject(dictionary);
  EXPECT_TRUE(parsed && parsed->GetType() == Core::EPOT_Dictionary) << dictionary;
  auto stream = std::make_unique<Core::PDFObjectStream>(static_cast<const Core::PDFObjectDictionary&>(*parsed));
  stream->SetData(std::move(data));
  stream->SetState(Core::StreamState::Decrypted);
  return stream;
}

Bytes Compress(const Bytes& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  Bytes out(length);
  compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), 6);
  out.resize(length);
  return out;
}

TEST(StreamFilters, ChainRules) {
  const Bytes text = {'h', 'e', 'l', 'l', 'o'};
  struct Rule {
    const char* dictionary;
    Bytes data;
    bool ok;
    Bytes decoded;
  };
  const Rule rules[] = {
      {"<< /Filter /Crypt >>", text, true, text},
      {"<< >>", text, true, text},
      {"<< /Filter [] >>", text, true, text},
      {"<< /Filter [/FlateDecode /AHx] >>", Compress({'6', '8', '6', '9', '>'}), true, {'h', 'i'}},
      {"<< /Filter /NoSuchDecode >>", text, false, text},
      {"<< /Filter [/AHx 12] >>", text, false, text},
      // Every step replaces the data, also when it fails ("z{": four zero bytes, then a bad
      // character); the chain stops there.
      {"<< /Filter [/AHx /A85] >>", {'7', 'a', '7', 'b', '>'}, false, {0, 0, 0, 0}},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.dictionary);
    auto stream = MakeStream(rule.dictionary, rule.data);
    std::string error;
    EXPECT_EQ(Core::DecodeStreamData(*stream, nullptr, {}, &error), rule.ok);
    EXPECT_EQ(stream->GetBuffer(), rule.decoded);
    EXPECT_EQ(error.empty(), rule.ok);
    EXPECT_EQ(stream->GetState() == Core::StreamState::Decoded, rule.ok);
  }
}

TEST(StreamFilters, CCITTWithoutDecodeParmsTakesRowsFromHeight) {
  // K 0, 1728 columns: each all-white row is the make-up code of 1728 and a run of 0.
  std::string bits;
  for (int row = 0; row < 3; ++row)
    bits +=
        "010011011"
        "00110101";
  Bytes data((bits.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < bits.size(); ++i) {
    if (bits[i] == '1') data[i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
  }
  auto stream = MakeStream("<< /Filter /CCF /Height 2 >>", data);
  EXPECT_TRUE(Core::DecodeStreamData(*stream, nullptr));
  // Three rows of data, but the image is two rows high: the third is not decoded.
  EXPECT_EQ(stream->GetBuffer(), Bytes(2 * 216, 0xFF));
}

TEST(StreamFilters, FlateKeepsWhatATruncatedStreamGivesAndRejectsGarbage) {
  const Bytes content = KeloTest::RandomBytes(100000, 5, 4);
  Bytes cut = Compress(content);
  cut.resize(cut.size() / 2);
  auto truncated = MakeStream("<< /Filter /FlateDecode >>", cut);
  EXPECT_TRUE(Core::DecodeStreamData(*truncated, nullptr));
  const Bytes& kept = truncated->GetBuffer();
  ASSERT_GT(kept.size(), 10000u);
  EXPECT_LT(kept.size(), content.size());
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), content.begin()));

  auto garbage = MakeStream("<< /Filter /FlateDecode >>", KeloTest::RandomBytes(5000, 6));
  std::string error;
  EXPECT_FALSE(Core::DecodeStreamData(*garbage, nullptr, {}, &error));
  EXPECT_NE(error.find("FlateDecode"), std::string::npos) << error;
  EXPECT_TRUE(garbage->GetBuffer().empty());

  auto empty = MakeStream("<< /Filter /FlateDecode >>", {});
  EXPECT_TRUE(Core::DecodeStreamData(*empty, nullptr));
}

TEST(StreamFilters, OutputIsBoundedByTheImageOrTheCeiling) {
  const Bytes zeros(4 << 20, 0);
  const Bytes bomb = Compress(zeros);
  // An image needs only its own size: the rest is dropped.
  auto image = MakeStream(
      "<< /Subtype /Image /Width 100 /Height 10 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode >>",
      bomb);
  EXPECT_TRUE(Core::DecodeStreamData(*image, nullptr));
  EXPECT_EQ(image->GetBuffer().size(), 3000u);
  auto indexed = MakeStream(
      "<< /Subtype /Image /Width 9 /Height 2 /ColorSpace [/Indexed /DeviceRGB 1 <000000ffffff>] /BitsPerComponent 1 "
      "/Filter /FlateDecode >>",
      bomb);
  EXPECT_TRUE(Core::DecodeStreamData(*indexed, nullptr));
  EXPECT_EQ(indexed->GetBuffer().size(), 4u);
  auto mask = MakeStream("<< /Subtype /Image /Width 16 /Height 3 /ImageMask true /Filter [/Fl] >>", bomb);
  EXPECT_TRUE(Core::DecodeStreamData(*mask, nullptr));
  EXPECT_EQ(mask->GetBuffer().size(), 6u);
  // Anything else stops at the ceiling and fails.
  auto content = MakeStream("<< /Filter /FlateDecode >>", bomb);
  std::string error;
  EXPECT_FALSE(Core::DecodeStreamData(*content, nullptr, {1 << 20}, &error));
  EXPECT_EQ(content->GetBuffer().size(), 1u << 20);
  EXPECT_NE(error.find("limit"), std::string::npos);
  // Sizes that overflow give no image bound.
  auto huge = MakeStream(
      "<< /Subtype /Image /Width 4294967296 /Height 4294967296 /ColorSpace /DeviceCMYK /BitsPerComponent 16 "
      "/Filter /FlateDecode >>",
      bomb);
  EXPECT_FALSE(Core::DecodeStreamData(*huge, nullptr, {1 << 20}));
}

// Read a block at a time, a stream gives the bytes of the whole decode and knows at the end whether
// the whole decode would succeed; what cannot be read so is refused.
TEST(StreamFilters, ReadInBlocksAsDecodedWhole) {
  const Bytes content = KeloTest::RandomBytes(300000, 7, 4);
  Bytes cut = Compress(content);
  cut.resize(cut.size() / 2);
  const Bytes bomb = Compress(Bytes(3 << 20, 0));
  // PNG Up predictor rows of 4 columns: a tag then the differences.
  const Bytes rows = {2, 1, 2, 3, 4, 2, 1, 1, 1, 1, 2, 0, 0, 0, 0};
  struct Row {
    const char* dictionary;
    Bytes data;
    bool readable;  // in blocks
  };
  const Row table[] = {
      {"<< >>", content, true},
      {"<< /Filter /FlateDecode >>", Compress(content), true},
      {"<< /Filter [/Fl /FlateDecode] >>", Compress(Compress(content)), true},
      {"<< /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 4 >> >>", Compress(rows), true},
      {"<< /Filter /FlateDecode >>", cut, true},  // truncated: what it gives, and success
      {"<< /Filter /FlateDecode >>", KeloTest::RandomBytes(5000, 6), true},  // garbage: failure
      {"<< /Filter /FlateDecode >>", {}, true},
      {"<< /Filter /FlateDecode >>", bomb, true},  // past the ceiling below: failure
      {"<< /Filter [/Fl /AHx] >>", Compress({'6', '8', '>'}), false},
      {"<< /Filter [/Fl 12] >>", content, false},
      {"<< /Subtype /Image /Width 10 /Height 10 /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /Fl >>", bomb,
       false},
  };
  constexpr std::size_t kCeiling = 2 << 20;
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.dictionary) + " of " + std::to_string(row.data.size()) + " bytes");
    auto whole = MakeStream(row.dictionary, row.data);
    const bool ok = Core::DecodeStreamData(*whole, nullptr, {kCeiling});
    auto stream = MakeStream(row.dictionary, row.data);
    auto reader =
        Core::StreamDecodeReader::Open(*stream, nullptr, std::make_unique<Core::MemoryByteSource>(row.data), kCeiling);
    ASSERT_EQ(reader != nullptr, row.readable);
    if (!reader) continue;
    Bytes read;
    std::uint8_t block[1000];
    for (std::size_t got; (got = reader->Read(block, sizeof block)) > 0;) read.insert(read.end(), block, block + got);
    EXPECT_EQ(reader->Succeeded(), ok);
    if (ok) {
      EXPECT_EQ(read, whole->GetBuffer());
    }
  }
}

TEST(StreamFilters, ThreadsDecodeInParallel) {
  const Bytes content = KeloTest::RandomBytes(1 << 20, 9, 16);
  const Bytes compressed = Compress(content);
  std::vector<std::thread> threads;
  std::vector<int> matches(8, 0);
  for (std::size_t t = 0; t < matches.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        auto stream = MakeStream("<< /Filter /FlateDecode >>", compressed);
        if (Core::DecodeStreamData(*stream, nullptr) && stream->GetBuffer() == content) ++matches[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(matches, std::vector<int>(matches.size(), 5));
}

}  // namespace
}  // namespace stream_filters_test
