#include "core/content/images/image_stream_encoders.h"

#include "core/codecs/ascii/ascii85_codec.h"
#include "core/codecs/ascii/hex_codec.h"
#include "core/codecs/ascii/run_length_codec.h"
#include "core/codecs/dct/dct_encoder.h"
#include "core/codecs/flate/flate_encode.h"
#include "core/content/images/core_image.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_stream.h"

namespace Core {
namespace {

// The image's samples through the DCT encoder, which takes 8 bits a sample: other sizes are
// scaled to 8 first.
CodecResult EncodeImageDCT(Image& image, std::int32_t qualityLevel) {
  DCTSamples samples;
  samples.width = image.GetWidth();
  samples.height = image.GetHeight();
  samples.components = image.GetComponentCount();
  const std::uint8_t* data = image.GetData(Image::kRead);
  const int bits = image.GetBitsPerComponent();
  if (bits == 8) {
    samples.data = {data, image.GetDataSize()};
    samples.stride = image.GetRowSize();
    return EncodeDCT(samples, qualityLevel);
  }
  const SampleAccessors accessors = SelectSampleAccessors(bits);
  if (!accessors || samples.width <= 0 || samples.height <= 0) {
    return CodecResult::Failure("DCTDecode: the image cannot be encoded");
  }
  const std::size_t samplesPerRow =
      static_cast<std::size_t>(samples.width) * static_cast<std::size_t>(samples.components);
  std::vector<std::uint8_t> scaled(samplesPerRow * static_cast<std::size_t>(samples.height));
  const std::size_t rowSize = image.GetRowSize();
  const std::uint32_t maxSample = (std::uint32_t{1} << bits) - 1;
  for (std::size_t y = 0; y < static_cast<std::size_t>(samples.height); ++y) {
    const std::uint8_t* row = data + y * rowSize;
    for (std::size_t s = 0; s < samplesPerRow; ++s) {
      scaled[y * samplesPerRow + s] = static_cast<std::uint8_t>(accessors.read(row, s) * 255u / maxSample);
    }
  }
  samples.data = scaled;
  samples.stride = samplesPerRow;
  return EncodeDCT(samples, qualityLevel);
}

// Encoded data in memory: the only copy, never released to be read again from a file.
std::unique_ptr<PDFObjectStream> EncodedStream(std::vector<std::uint8_t> data, int filterCode) {
  auto stream = std::make_unique<PDFObjectStream>(std::move(data), filterCode);
  stream->SetState(StreamState::Decrypted);
  stream->SetReleasable(false);
  return stream;
}

std::unique_ptr<PDFObjectStream> Encode(const std::shared_ptr<Image>& image, std::int32_t filterCode,
                                        std::int32_t qualityLevel, bool imageForm) {
  if (!image || filterCode < FilterCode::ASCIIHex || filterCode > FilterCode::JPX) return nullptr;
  const std::uint8_t* bytes = image->GetData(Image::kRead);
  const std::span<const std::uint8_t> samples(bytes, image->GetDataSize());
  CodecResult result;
  int code = filterCode;
  switch (filterCode) {
    case FilterCode::ASCIIHex: result = HexEncode(samples); break;
    case FilterCode::ASCII85: result = EncodeASCII85(samples); break;
    case FilterCode::RunLength: result = EncodeRunLength(samples); break;
    case FilterCode::DCT:
      if (imageForm) {
        result = EncodeImageDCT(*image, qualityLevel);
        break;
      }
      [[fallthrough]];
    case FilterCode::JPX:
      if (imageForm && filterCode == FilterCode::JPX) return nullptr;
      [[fallthrough]];
    default:
      if (samples.empty()) return nullptr;  // as for byte arrays: no stream of nothing
      result = FlateEncode(samples);
      code = FilterCode::Flate;
      break;
  }
  if (!result.ok) return nullptr;
  return EncodedStream(std::move(result.data), code);
}

}  // namespace

std::unique_ptr<PDFObjectStream> StreamFromCompressedBytes(std::span<const std::uint8_t> data) {
  if (data.empty()) return nullptr;
  CodecResult compressed = FlateEncode(data);
  if (!compressed.ok) return nullptr;
  return EncodedStream(std::move(compressed.data), FilterCode::Flate);
}

std::unique_ptr<PDFObjectStream> StreamFromOutputBuffer(const OutputBuffer& buffer) {
  const std::vector<std::uint8_t> bytes = buffer.GetData();
  if (bytes.empty()) return EncodedStream({}, FilterCode::Flate);
  return StreamFromCompressedBytes(bytes);
}

std::unique_ptr<PDFObjectStream> EncodeImageStream(const std::shared_ptr<Image>& image, std::int32_t filterCode,
                                                   std::int32_t qualityLevel) {
  return Encode(image, filterCode, qualityLevel, true);
}

std::unique_ptr<PDFObjectStream> EncodeDataStream(const std::shared_ptr<Image>& image, std::int32_t filterCode) {
  return Encode(image, filterCode, 0, false);
}

}  // namespace Core
