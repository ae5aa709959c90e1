#include "core/content/images/image_stream_encoders.h"

#include "core/codecs/ascii/ascii85_codec.h"
#include "core/codecs/ascii/hex_codec.h"
#include "core/codecs/ascii/run_length_codec.h"
#include "core/codecs/dct/dct_encoder.h"
#include "core/content/images/core_image.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/filters/flate_filter.h"
#include "core/objects/model/pdf_object_stream.h"

namespace Core {
namespace {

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
        result = EncodeDCT(image, qualityLevel);
        break;
      }
      [[fallthrough]];
    case FilterCode::JPX:
      if (imageForm && filterCode == FilterCode::JPX) return nullptr;
      [[fallthrough]];
    default:
      result = CompressBytes(samples);
      code = FilterCode::Flate;
      break;
  }
  if (!result.ok) return nullptr;
  return EncodedStream(std::move(result.data), code);
}

}  // namespace

std::unique_ptr<PDFObjectStream> StreamFromCompressedBytes(std::span<const std::uint8_t> data) {
  if (data.empty()) return nullptr;
  CodecResult compressed = CompressBytes(data);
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
