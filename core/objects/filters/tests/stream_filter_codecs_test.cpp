// The hexadecimal codec, the Flate helpers, inflating to a file and the stream encoders.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "core/codecs/ascii/hex_codec.h"
#include "core/content/images/core_image.h"
#include "core/content/images/image_stream_encoders.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/filters/flate_filter.h"
#include "core/objects/filters/stream_filter_to_file.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/oracle_stream_data.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace {

using KeloTest::Bytes;

Bytes B(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(HexCodec, DecodesDigitPairs) {
  struct Case {
    const char* text;
    bool ok;
    Bytes bytes;
  };
  const Case cases[] = {
      {"4142>", true, {0x41, 0x42}},
      {"41 42>", true, {0x41, 0x42}},
      {"414>", true, {0x41, 0x40}},
      {"414 >", true, {0x41, 0x40}},
      {"4a4B", true, {0x4A, 0x4B}},
      {"41>4242", true, {0x41}},
      {"4\n1\t4", true, {0x41, 0x40}},
      {">", false, {}},
      {"", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = Core::HexDecode(B(c.text));
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.data, c.bytes);
  }
  EXPECT_EQ(Core::HexEncode(Bytes{0x0A, 0xFF, 0x00}).data, B("0aff00"));
  const Bytes random = KeloTest::RandomBytes(5000, 11);
  EXPECT_EQ(Core::HexDecode(Core::HexEncode(random).data).data, random);
}

TEST(FlateHelpers, RoundTripsRandomData) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    const Bytes data = KeloTest::RandomBytes(seed * 20000, seed, seed % 2 ? 256 : 3);
    const auto compressed = Core::CompressBytes(data);
    ASSERT_TRUE(compressed.ok);
    Core::CFlate_Filter filter;
    EXPECT_EQ(Core::InflateToMemory(filter, compressed.data).data, data);

    // Deflating from a source into an output buffer, then inflating back into another.
    Core::MemoryByteSource source(data);
    Core::CMemory_Output_Buffer deflated;
    ASSERT_TRUE(Core::DeflateBuffer(source, deflated));
    const Bytes deflatedBytes = deflated.GetData();
    Core::MemoryByteSource inflateSource(deflatedBytes);
    Core::CMemory_Output_Buffer inflated;
    EXPECT_TRUE(Core::InflateToBuffer(filter, inflateSource, inflated));
    EXPECT_EQ(inflated.GetData(), data);
  }
  EXPECT_FALSE(Core::CompressBytes(Bytes{}).ok);
}

TEST(FlateHelpers, InflateToBufferStopsAtTheLimit) {
  const auto bomb = Core::CompressBytes(Bytes(1 << 20, 0));
  Core::MemoryByteSource source(bomb.data);
  Core::CMemory_Output_Buffer out;
  Core::CFlate_Filter filter;
  EXPECT_FALSE(Core::InflateToBuffer(filter, source, out, 1000));
  EXPECT_EQ(out.GetData().size(), 1000u);
}

class InflateToFile : public ::testing::Test {
 protected:
  // A file of some leading bytes and then `data`; returns the data position.
  std::uint64_t WritePdf(const Bytes& data) {
    const std::string head = "%PDF-1.7\n1 0 obj\n<< /Filter /FlateDecode >>\nstream\n";
    KeloTest::WriteFile(folder_ / "in.pdf", head + KeloTest::StringOf(data) + "\nendstream\nendobj\n");
    return head.size();
  }

  static Bytes ReadFile(const std::filesystem::path& path) {
    const std::string bytes = KeloTest::ReadFile(path);
    return Bytes(bytes.begin(), bytes.end());
  }

  KeloTest::ScratchFolder scratch_;
  const std::filesystem::path& folder_ = scratch_.Path();
};

TEST_F(InflateToFile, WritesTheInflatedContent) {
  const Bytes content = KeloTest::RandomBytes(300000, 12, 5);
  Core::PDFObjectStream stream(Core::CompressBytes(content).data, Core::FilterCode::Flate);
  stream.SetDataPosition(WritePdf(stream.GetBuffer()));
  const auto target = folder_ / "out.bin";
  ASSERT_TRUE(Core::InflateStreamToFile(stream, folder_ / "in.pdf", target));
  EXPECT_EQ(ReadFile(target), content);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);  // no temporary left
}

TEST_F(InflateToFile, FailureLeavesTheTargetAlone) {
  const auto target = folder_ / "out.bin";
  std::ofstream(target) << "old";
  Core::PDFObjectStream garbage(KeloTest::RandomBytes(1000, 13), Core::FilterCode::Flate);
  garbage.SetDataPosition(WritePdf(garbage.GetBuffer()));
  EXPECT_FALSE(Core::InflateStreamToFile(garbage, folder_ / "in.pdf", target));
  Core::PDFObjectStream hex(B("4142>"), Core::FilterCode::ASCIIHex);
  EXPECT_FALSE(Core::InflateStreamToFile(hex, folder_ / "in.pdf", target));
  Core::PDFObjectStream bomb(Core::CompressBytes(Bytes(1 << 20, 0)).data, Core::FilterCode::Flate);
  bomb.SetDataPosition(WritePdf(bomb.GetBuffer()));
  EXPECT_FALSE(Core::InflateStreamToFile(bomb, folder_ / "in.pdf", target, 4096));
  EXPECT_EQ(ReadFile(target), B("old"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

class Gray : public Core::ColorSpace {
 public:
  explicit Gray(int components = 1) : components_(components) {}
  std::int32_t GetFamily() const override { return components_ == 1 ? Core::ECSF_DeviceGray : Core::ECSF_DeviceRGB; }
  std::int32_t GetComponentCount() const override { return components_; }

 private:
  int components_;
};

std::shared_ptr<Core::Image> RandomImage(int width, int height, int bits, int components, std::uint32_t seed) {
  auto image = std::make_shared<Core::Image>(width, height, bits, std::make_shared<Gray>(components));
  const Bytes samples = KeloTest::RandomBytes(image->GetDataSize(), seed, seed % 2 ? 4 : 256);
  std::copy(samples.begin(), samples.end(), image->GetData(Core::Image::kWrite));
  return image;
}

TEST(StreamEncoders, LosslessEncodingsRoundTripThroughTheFilterChain) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const auto image = RandomImage(37 * static_cast<int>(seed), 23, seed % 2 ? 8 : 1, seed % 2 ? 3 : 1, seed);
    const Bytes samples(image->GetData(Core::Image::kRead), image->GetData(Core::Image::kRead) + image->GetDataSize());
    for (int code = 1; code <= 7; ++code) {
      SCOPED_TRACE(code);
      auto stream = Core::EncodeImageStream(image, code, 2);
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(stream->GetState(), Core::StreamState::Decrypted);
      EXPECT_FALSE(stream->IsReleasable());
      std::string error;
      EXPECT_TRUE(Core::DecodeStreamData(*stream, nullptr, {}, &error)) << error;
      EXPECT_EQ(stream->GetBuffer(), samples);
    }
  }
  EXPECT_EQ(Core::EncodeImageStream(RandomImage(2, 2, 8, 1, 1), 0, 0), nullptr);
  EXPECT_EQ(Core::EncodeImageStream(RandomImage(2, 2, 8, 1, 1), 10, 0), nullptr);
  EXPECT_EQ(Core::EncodeImageStream(nullptr, 4, 0), nullptr);
  EXPECT_EQ(Core::EncodeImageStream(RandomImage(2, 2, 8, 1, 1), 9, 0), nullptr);  // no JPEG 2000 writer
  EXPECT_EQ(Core::EncodeDataStream(RandomImage(2, 2, 8, 1, 1), 9)->GetFilterKind(), Core::FilterCode::Flate);
  EXPECT_EQ(Core::EncodeDataStream(RandomImage(2, 2, 8, 1, 1), 8)->GetFilterKind(), Core::FilterCode::Flate);
}

TEST(StreamEncoders, DCTEncodingDecodesToTheImageSize) {
  const auto image = RandomImage(64, 40, 8, 3, 2);
  for (int level : {0, 4, 9}) {
    auto stream = Core::EncodeImageStream(image, Core::FilterCode::DCT, level);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetFilterKind(), Core::FilterCode::DCT);
    EXPECT_TRUE(Core::DecodeStreamData(*stream, nullptr));
    EXPECT_EQ(stream->GetBuffer().size(), 64u * 40u * 3u);
  }
  // Quality 100 keeps a smooth picture close to the original.
  auto flat = std::make_shared<Core::Image>(16, 16, 8, std::make_shared<Gray>(1));
  std::fill_n(flat->GetData(Core::Image::kWrite), flat->GetDataSize(), 200);
  auto stream = Core::EncodeImageStream(flat, Core::FilterCode::DCT, 4);
  ASSERT_TRUE(Core::DecodeStreamData(*stream, nullptr));
  for (std::uint8_t b : stream->GetBuffer()) EXPECT_NEAR(b, 200, 1);
}

TEST(StreamEncoders, OutputBufferStreamsInflateBack) {
  Core::CMemory_Output_Buffer buffer(64);
  const Bytes content = KeloTest::RandomBytes(1000, 3, 10);
  buffer.Write(content.data(), content.size());
  auto stream = Core::StreamFromOutputBuffer(buffer);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->GetFilterKind(), Core::FilterCode::Flate);
  EXPECT_TRUE(Core::DecodeStreamData(*stream, nullptr));
  EXPECT_EQ(stream->GetBuffer(), content);
  Core::CMemory_Output_Buffer empty;
  auto none = Core::StreamFromOutputBuffer(empty);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->GetBuffer().empty());
  EXPECT_EQ(Core::StreamFromCompressedBytes(Bytes{}), nullptr);
}

// Streams we encode, in a PDF of their own, decode in qpdf to the same bytes.
TEST(StreamEncodersOracleTest, QpdfReadsWhatWeEncode) {
  KELO_REQUIRE_TOOL("qpdf");
  const auto image = RandomImage(50, 20, 8, 1, 7);
  const Bytes samples(image->GetData(Core::Image::kRead), image->GetData(Core::Image::kRead) + image->GetDataSize());
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"};
  const int codes[] = {1, 2, 4, 5};
  for (int code : codes) {
    auto stream = Core::EncodeDataStream(image, code);
    const Bytes& data = stream->GetBuffer();
    bodies.push_back("<< /Length " + std::to_string(data.size()) + " /Filter /" + Core::FilterNameOfCode(code) +
                     " >>\nstream\n" + KeloTest::StringOf(data) + "\nendstream");
  }
  const KeloTest::ScratchFolder folder;
  const auto file = folder / "encoded.pdf";
  KeloTest::WriteFile(file, KeloTest::BuildPdf(bodies));
  EXPECT_TRUE(KeloTest::QpdfCheck(file));
  for (int object = 3; object < 3 + 4; ++object) {
    SCOPED_TRACE(object);
    EXPECT_EQ(KeloTest::QpdfDecodedStream(file, object).value_or(Bytes{}), samples);
  }
}

}  // namespace
