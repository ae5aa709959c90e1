/*
 * Builds streams that hold their encoded bytes in memory, from raw bytes, content buffers or image
 * samples. Bytes not yet encoded go through a codec, whose failure gives null, and one helper then
 * marks the stream as decrypted and not releasable. Image samples take one of three routes: byte
 * for byte through a lossless filter, as 8-bit samples through DCT or JPEG 2000, or as
 * Paeth-predicted rows under Flate with matching DecodeParms.
 */
#include "core/content/images/image_stream_encoders.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/codecs/ascii/ascii85_codec.h"
#include "core/codecs/ascii/hex_codec.h"
#include "core/codecs/ascii/run_length_codec.h"
#include "core/codecs/dct/dct_encoder.h"
#include "core/codecs/flate/flate_encode.h"
#include "core/codecs/jpx/jpx_codec.h"
#include "core/content/images/core_image.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace {

// The image's samples as 8 bits a sample, which the lossy encoders take: other sizes are
// scaled to 8 first. `rows` keeps a scaled copy alive.
bool EightBitSamples(Image& image, std::vector<std::uint8_t>& rows, std::span<const std::uint8_t>& data,
                     std::size_t& stride) {
  const std::uint8_t* bytes = image.GetData(Image::kRead);
  const int bits = image.GetBitsPerComponent();
  if (bits == 8) {
    data = {bytes, image.GetDataSize()};
    stride = image.GetRowSize();
    return true;
  }
  const SampleAccessors accessors = SelectSampleAccessors(bits);
  if (!accessors || image.GetWidth() <= 0 || image.GetHeight() <= 0) return false;
  const std::size_t samplesPerRow =
      static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetComponentCount());
  rows.assign(samplesPerRow * static_cast<std::size_t>(image.GetHeight()), 0);
  const std::size_t rowSize = image.GetRowSize();
  // The shift is only defined below 32 bits, hence the separate case. With 4 bits the largest
  // sample is 15, so a sample of 7 becomes 7 * 255 / 15 = 119.
  const std::uint32_t maxSample = bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1;
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.GetHeight()); ++y) {
    const std::uint8_t* row = bytes + y * rowSize;
    for (std::size_t s = 0; s < samplesPerRow; ++s) {
      // The product is taken in 64 bits, since a 32-bit sample times 255 would overflow 32; the
      // division cuts the fraction off, and the largest sample gives exactly 255.
      rows[y * samplesPerRow + s] = static_cast<std::uint8_t>(std::uint64_t{accessors.read(row, s)} * 255u / maxSample);
    }
  }
  // From here `data` points into `rows`, so the caller must keep `rows` unchanged until the
  // encoder has returned.
  data = rows;
  stride = samplesPerRow;
  return true;
}

CodecResult EncodeImageDCT(Image& image, std::int32_t qualityLevel) {
  DCTSamples samples;
  samples.width = image.GetWidth();
  samples.height = image.GetHeight();
  samples.components = image.GetComponentCount();
  std::vector<std::uint8_t> rows;
  if (!EightBitSamples(image, rows, samples.data, samples.stride)) {
    return CodecResult::Failure("DCTDecode: the image cannot be encoded");
  }
  return EncodeDCT(samples, qualityLevel);
}

CodecResult EncodeImageJPX(Image& image, std::int32_t qualityLevel, std::int32_t tileSize) {
  JPXSamples samples;
  samples.width = image.GetWidth();
  samples.height = image.GetHeight();
  samples.components = image.GetComponentCount();
  std::vector<std::uint8_t> rows;
  if (!EightBitSamples(image, rows, samples.data, samples.stride)) {
    return CodecResult::Failure("JPXDecode: the image cannot be encoded");
  }
  return EncodeJPX(samples, qualityLevel, tileSize);
}

// The rows of an image's samples each led by the PNG filter type 4 (Paeth), which readers undo
// by /Predictor 15: neighbouring samples predict each other, so Flate packs pictures far tighter.
std::vector<std::uint8_t> PaethRows(const Image& image, std::span<const std::uint8_t> samples) {
  const std::size_t rowSize = image.GetRowSize();
  const std::size_t height = static_cast<std::size_t>(image.GetHeight());
  // The distance in bytes to the same component of the pixel before: 3 for 8-bit RGB, 6 for
  // 16-bit. Pixels under a byte, such as 1-bit gray with 1 / 8 = 0, use the byte before.
  const std::size_t step =
      std::max<std::size_t>(1, static_cast<std::size_t>(image.GetComponentCount() * image.GetBitsPerComponent()) / 8);
  std::vector<std::uint8_t> rows;
  rows.reserve((rowSize + 1) * height);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = samples.data() + y * rowSize;
    // The first row has nothing above it; its upper neighbours count as 0, as do the left ones of
    // the first `step` bytes.
    const std::uint8_t* above = y > 0 ? row - rowSize : nullptr;
    rows.push_back(4);
    for (std::size_t x = 0; x < rowSize; ++x) {
      const int left = x >= step ? row[x - step] : 0;
      const int up = above ? above[x] : 0;
      const int corner = above && x >= step ? above[x - step] : 0;
      // The neighbour closest to left + up - corner wins, ties going to left, then up. With left
      // 10, up 20 and corner 15 the guess is 15, so corner is taken. Readers repeat this choice,
      // so its order must not change.
      const int guess = left + up - corner;
      const int toLeft = std::abs(guess - left);
      const int toUp = std::abs(guess - up);
      const int toCorner = std::abs(guess - corner);
      const int predicted = toLeft <= toUp && toLeft <= toCorner ? left : toUp <= toCorner ? up : corner;
      // The difference wraps modulo 256: 5 - 10 is stored as 251, and the reader's 251 + 10 comes
      // back to 5.
      rows.push_back(static_cast<std::uint8_t>(row[x] - predicted));
    }
  }
  return rows;
}

// These must describe the same rows PaethRows wrote, since a reader works out row length and
// neighbour distance from them.
std::unique_ptr<PDFObject> PredictorParameters(const Image& image) {
  auto parameters = std::make_unique<PDFObjectDictionary>();
  parameters->Set("Predictor", std::make_unique<PDFObjectInt>(15));
  parameters->Set("Colors", std::make_unique<PDFObjectInt>(image.GetComponentCount()));
  parameters->Set("BitsPerComponent", std::make_unique<PDFObjectInt>(image.GetBitsPerComponent()));
  parameters->Set("Columns", std::make_unique<PDFObjectInt>(image.GetWidth()));
  return parameters;
}

// Encoded data in memory: the only copy, never released to be read again from a file.
std::unique_ptr<PDFObjectStream> EncodedStream(std::vector<std::uint8_t> data, int filterCode) {
  auto stream = std::make_unique<PDFObjectStream>(std::move(data), filterCode);
  stream->SetState(StreamState::Decrypted);
  stream->SetReleasable(false);
  return stream;
}

std::unique_ptr<PDFObjectStream> Encode(const std::shared_ptr<Image>& image, std::int32_t filterCode,
                                        std::int32_t qualityLevel, std::int32_t tileSize, bool imageForm) {
  // The range test counts on the filter codes being consecutive; codes inside it without a case of
  // their own end in Flate.
  if (!image || filterCode < FilterCode::ASCIIHex || filterCode > FilterCode::JPX) return nullptr;
  const std::uint8_t* bytes = image->GetData(Image::kRead);
  const std::span<const std::uint8_t> samples(bytes, image->GetDataSize());
  CodecResult result;
  int code = filterCode;
  switch (filterCode) {
    case FilterCode::ASCIIHex: result = HexEncode(samples); break;
    case FilterCode::ASCII85: result = EncodeASCII85(samples); break;
    case FilterCode::RunLength: result = EncodeRunLength(samples); break;
    // Without `imageForm` DCT drops into the JPX case, fails its test there because the code is
    // not JPX, and so reaches Flate.
    case FilterCode::DCT:
      if (imageForm) {
        result = EncodeImageDCT(*image, qualityLevel);
        break;
      }
      [[fallthrough]];
    case FilterCode::JPX:
      if (imageForm && filterCode == FilterCode::JPX) {
        result = EncodeImageJPX(*image, qualityLevel, tileSize);
        break;
      }
      [[fallthrough]];
    default:
      if (samples.empty()) return nullptr;  // as for byte arrays: no stream of nothing
      result = FlateEncode(samples);
      // The stream must name the filter really used, not the one asked for.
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

std::unique_ptr<PDFObjectStream> StreamFromEncodedBytes(std::vector<std::uint8_t> data, std::int32_t filterCode) {
  if (data.empty()) return nullptr;
  return EncodedStream(std::move(data), filterCode);
}

std::unique_ptr<PDFObjectStream> StreamFromOutputBuffer(const OutputBuffer& buffer) {
  const std::vector<std::uint8_t> bytes = buffer.GetData();
  // Handled here because StreamFromCompressedBytes would answer null, while an empty buffer still
  // has to give a stream.
  if (bytes.empty()) return EncodedStream({}, FilterCode::Flate);
  return StreamFromCompressedBytes(bytes);
}

std::unique_ptr<PDFObjectStream> EncodeImageStream(const std::shared_ptr<Image>& image, std::int32_t filterCode,
                                                   std::int32_t qualityLevel, std::int32_t tileSize) {
  return Encode(image, filterCode, qualityLevel, tileSize, true);
}

std::unique_ptr<PDFObjectStream> EncodeDataStream(const std::shared_ptr<Image>& image, std::int32_t filterCode) {
  return Encode(image, filterCode, 0, 0, false);
}

std::unique_ptr<PDFObjectStream> EncodePredictedFlateStream(const std::shared_ptr<Image>& image) {
  if (!image || image->GetDataSize() == 0) return nullptr;
  const std::span<const std::uint8_t> samples(image->GetData(Image::kRead), image->GetDataSize());
  // PaethRows reads row size times height bytes, so the image's data must cover every row.
  CodecResult result = FlateEncode(PaethRows(*image, samples));
  if (!result.ok) return nullptr;
  auto stream = EncodedStream(std::move(result.data), FilterCode::Flate);
  stream->Set("DecodeParms", PredictorParameters(*image));
  return stream;
}

}  // namespace Core
