// Streams the system encodes from image samples and output buffers: each decodes back through
// the filter chain, and qpdf reads them.

#include "core/content/images/image_stream_encoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/content/images/core_image.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/oracle_stream_data.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/test_bytes.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace image_stream_encoders_test {
namespace {

using KeloTest::Bytes;

// A colour space with a free component count. One component reports DeviceGray and other counts
// report DeviceRGB, also the two and four that some tests below ask for.
class Gray : public Core::ColorSpace {
 public:
  explicit Gray(int components = 1) : components_(components) {}
  std::int32_t GetFamily() const override { return components_ == 1 ? Core::ECSF_DeviceGray : Core::ECSF_DeviceRGB; }
  std::int32_t GetComponentCount() const override { return components_; }

 private:
  int components_;
};

// The seed picks the samples and also the last argument of RandomBytes, 4 for odd seeds and 256
// for even ones. The whole data size is filled, so spare bits at the end of a row are random too
// and must survive a round trip.
std::shared_ptr<Core::Image> RandomImage(int width, int height, int bits, int components, std::uint32_t seed) {
  auto image = std::make_shared<Core::Image>(width, height, bits, std::make_shared<Gray>(components));
  const Bytes samples = KeloTest::RandomBytes(image->GetDataSize(), seed, seed % 2 ? 4 : 256);
  std::copy(samples.begin(), samples.end(), image->GetData(Core::Image::kWrite));
  return image;
}

TEST(StreamEncoders, LosslessEncodingsRoundTripThroughTheFilterChain) {
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    // Odd seeds make 8-bit images of three components, even seeds 1-bit images of one. The 1-bit
    // widths are 74 and 148, which leave a partly used byte at the end of a row.
    const auto image = RandomImage(37 * static_cast<int>(seed), 23, seed % 2 ? 8 : 1, seed % 2 ? 3 : 1, seed);
    const Bytes samples(image->GetData(Core::Image::kRead), image->GetData(Core::Image::kRead) + image->GetDataSize());
    for (int code = 1; code <= 7; ++code) {
      SCOPED_TRACE(code);
      auto stream = Core::EncodeImageStream(image, code, 2);
      ASSERT_NE(stream, nullptr);
      // State and releasability are checked on the stream as the encoder hands it over, before
      // decoding works on it.
      EXPECT_EQ(stream->GetState(), Core::StreamState::Decrypted);
      EXPECT_FALSE(stream->IsReleasable());
      std::string error;
      EXPECT_TRUE(Core::DecodeStreamData(*stream, nullptr, {}, &error)) << error;
      // DecodeStreamData puts the decoded bytes in the stream's own buffer, so the same getter
      // that held the encoded data now has to give the samples.
      EXPECT_EQ(stream->GetBuffer(), samples);
    }
  }
  // Codes outside 1 to 9 and a null image are answered with a null stream, which callers have to
  // check for.
  EXPECT_EQ(Core::EncodeImageStream(RandomImage(2, 2, 8, 1, 1), 0, 0), nullptr);
  EXPECT_EQ(Core::EncodeImageStream(RandomImage(2, 2, 8, 1, 1), 10, 0), nullptr);
  EXPECT_EQ(Core::EncodeImageStream(nullptr, 4, 0), nullptr);
  EXPECT_EQ(Core::EncodeImageStream(RandomImage(2, 2, 8, 1, 1), 9, 0)->GetFilterKind(), Core::FilterCode::JPX);
  EXPECT_EQ(Core::EncodeImageStream(RandomImage(2, 2, 8, 2, 1), 9, 0), nullptr);  // two components: no JP2 model
  // For code 9, where EncodeImageStream gives JPX, EncodeDataStream gives Flate, as it does for
  // code 8.
  EXPECT_EQ(Core::EncodeDataStream(RandomImage(2, 2, 8, 1, 1), 9)->GetFilterKind(), Core::FilterCode::Flate);
  EXPECT_EQ(Core::EncodeDataStream(RandomImage(2, 2, 8, 1, 1), 8)->GetFilterKind(), Core::FilterCode::Flate);
  EXPECT_EQ(Core::EncodeDataStream(RandomImage(0, 0, 8, 1, 1), 4), nullptr);  // no Flate stream of nothing
}

TEST(StreamEncoders, LossyEncodingsDecodeToTheImageSize) {
  // Lossy coding does not give these random samples back exactly, so the loop compares the size:
  // 64 * 40 pixels of 3 bytes, or 7680. The flat picture further down is the one whose values are
  // checked.
  const auto image = RandomImage(64, 40, 8, 3, 2);
  for (int code : {Core::FilterCode::DCT, Core::FilterCode::JPX}) {
    for (int level : {0, 4, 9}) {
      SCOPED_TRACE(testing::Message() << "filter " << code << ", level " << level);
      auto stream = Core::EncodeImageStream(image, code, level);
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(stream->GetFilterKind(), code);
      std::string error;
      EXPECT_TRUE(Core::DecodeStreamData(*stream, nullptr, {}, &error)) << error;
      EXPECT_EQ(stream->GetBuffer().size(), 64u * 40u * 3u);
    }
  }
  // Quality 100 keeps a smooth picture close to the original.
  auto flat = std::make_shared<Core::Image>(16, 16, 8, std::make_shared<Gray>(1));
  // A single gray value has no detail for the DCT to lose, so a difference of more than 1 would
  // point at the encoding itself.
  std::fill_n(flat->GetData(Core::Image::kWrite), flat->GetDataSize(), 200);
  auto stream = Core::EncodeImageStream(flat, Core::FilterCode::DCT, 4);
  ASSERT_TRUE(Core::DecodeStreamData(*stream, nullptr));
  for (std::uint8_t b : stream->GetBuffer()) EXPECT_NEAR(b, 200, 1);
}

// The DCT encoder takes 8 bits a sample: other sizes are scaled to the full range first.
TEST(StreamEncoders, DCTEncodingScalesOtherSampleSizes) {
  struct Case {
    int bits;
    std::uint32_t sample;
    int expected;
  };
  // The expected value is sample * 255 / (2^bits - 1): 1 of 3 gives 85, 10 of 15 gives 170, and
  // 0x8000 of 65535 gives 127.5, taken as 128. The tolerance of 2 leaves room for rounding and for
  // the lossy coding.
  const Case cases[] = {{1, 1, 255}, {2, 1, 85}, {4, 10, 170}, {8, 200, 200}, {16, 0x8000, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    auto image = std::make_shared<Core::Image>(17, 9, c.bits, std::make_shared<Gray>(3));
    const Core::SampleAccessors accessors = Core::SelectSampleAccessors(c.bits);
    std::uint8_t* data = image->GetData(Core::Image::kWrite);
    for (int y = 0; y < image->GetHeight(); ++y) {
      // Sample indices restart at each row because rows begin on a byte boundary. At 1 bit the 51
      // samples of a row end inside the seventh byte, and an index running on across rows would
      // land in its spare bits.
      for (std::size_t s = 0; s < 17u * 3u; ++s) accessors.write(data + y * image->GetRowSize(), s, c.sample);
    }
    auto stream = Core::EncodeImageStream(image, Core::FilterCode::DCT, 4);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(Core::DecodeStreamData(*stream, nullptr));
    // The decoded data has one byte a sample whatever size went in: 17 * 9 * 3 = 459.
    ASSERT_EQ(stream->GetBuffer().size(), 17u * 9u * 3u);
    for (std::uint8_t b : stream->GetBuffer()) ASSERT_NEAR(b, c.expected, 2);
  }
  // Sample sizes without a reader are refused.
  EXPECT_EQ(Core::EncodeImageStream(std::make_shared<Core::Image>(4, 4, 3, std::make_shared<Gray>(1)),
                                    Core::FilterCode::DCT, 4),
            nullptr);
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
  // An empty output buffer still gives a stream, with an empty buffer, whereas empty compressed
  // bytes give null.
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
  // A page tree without pages is enough here, since the streams are looked up by object number.
  // The first one becomes object 3.
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"};
  const int codes[] = {1, 2, 4, 5};
  for (int code : codes) {
    auto stream = Core::EncodeDataStream(image, code);
    const Bytes& data = stream->GetBuffer();
    // The filter name comes from the requested code, so the list may hold just codes that
    // EncodeDataStream really uses; one it replaces by Flate would be labelled wrongly.
    bodies.push_back("<< /Length " + std::to_string(data.size()) + " /Filter /" + Core::FilterNameOfCode(code) +
                     " >>\nstream\n" + KeloTest::StringOf(data) + "\nendstream");
  }
  const KeloTest::ScratchFolder folder;
  const auto file = folder / "encoded.pdf";
  KeloTest::WriteFile(file, KeloTest::BuildPdf(bodies));
  EXPECT_TRUE(KeloTest::QpdfCheck(file));
  // One object for each of the four codes, 3 to 6; the bound has to grow with the list.
  for (int object = 3; object < 3 + 4; ++object) {
    SCOPED_TRACE(object);
    // A stream qpdf cannot give back counts as empty and so fails against the samples, which are
    // not.
    EXPECT_EQ(KeloTest::QpdfDecodedStream(file, object).value_or(Bytes{}), samples);
  }
}

TEST(StreamEncodersOracleTest, QpdfUndoesThePredictorOfPredictedFlate) {
  KELO_REQUIRE_TOOL("qpdf");
  struct Case {
    int width, height, bits, components;
  };
  // PNG predictors look back by one whole pixel, which is 1, 3, 6 and 4 bytes in these cases. The
  // 1 x 1 image has no neighbour to the left or above.
  const Case cases[] = {{50, 20, 8, 1}, {33, 7, 8, 3}, {9, 4, 16, 3}, {1, 1, 8, 4}};
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"};
  std::vector<Bytes> expected;
  for (const Case& c : cases) {
    const auto image = RandomImage(c.width, c.height, c.bits, c.components, static_cast<std::uint32_t>(c.width));
    expected.emplace_back(image->GetData(Core::Image::kRead),
                          image->GetData(Core::Image::kRead) + image->GetDataSize());
    auto stream = Core::EncodePredictedFlateStream(image);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetFilterKind(), Core::FilterCode::Flate);
    const Bytes& data = stream->GetBuffer();
    // Colors, BitsPerComponent and Columns must describe the image exactly, because the reader
    // works out row length and pixel distance from them. Predictor 15 lets each row name its own
    // PNG filter.
    bodies.push_back("<< /Length " + std::to_string(data.size()) +
                     " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors " + std::to_string(c.components) +
                     " /BitsPerComponent " + std::to_string(c.bits) + " /Columns " + std::to_string(c.width) +
                     " >> >>\nstream\n" + KeloTest::StringOf(data) + "\nendstream");
  }
  EXPECT_EQ(Core::EncodePredictedFlateStream(nullptr), nullptr);
  const KeloTest::ScratchFolder folder;
  const auto file = folder / "predicted.pdf";
  KeloTest::WriteFile(file, KeloTest::BuildPdf(bodies));
  EXPECT_TRUE(KeloTest::QpdfCheck(file));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(KeloTest::QpdfDecodedStream(file, static_cast<int>(3 + i)).value_or(Bytes{}), expected[i]);
  }
}

}  // namespace
}  // namespace image_stream_encoders_test
