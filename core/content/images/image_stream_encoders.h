#pragma once
// Streams the system builds: Flate-compressed content, and image samples encoded with the
// filter of a given code.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Core {

class Image;
class OutputBuffer;
class PDFObjectStream;

// A FlateDecode stream of the buffer's bytes, encoded and kept in memory; an empty buffer
// gives a stream without data; null when compression fails.
std::unique_ptr<PDFObjectStream> StreamFromOutputBuffer(const OutputBuffer& buffer);
// The same for a byte array; null for an empty one.
std::unique_ptr<PDFObjectStream> StreamFromCompressedBytes(std::span<const std::uint8_t> data);

// Bytes already encoded with the filter of `filterCode`, kept in memory as they are.
std::unique_ptr<PDFObjectStream> StreamFromEncodedBytes(std::vector<std::uint8_t> data, std::int32_t filterCode);

// The image's samples encoded with the filter of `filterCode`: 1 ASCIIHex, 2 ASCII85,
// 5 RunLength, 8 DCT at `qualityLevel`, 9 JPEG 2000 at `qualityLevel` in square tiles of
// `tileSize` (128 to 2048; any other size gives one tile), and Flate for 3, 4, 6 and 7. Null for
// any other code, a null image, or when encoding fails.
std::unique_ptr<PDFObjectStream> EncodeImageStream(const std::shared_ptr<Image>& image, std::int32_t filterCode,
                                                   std::int32_t qualityLevel, std::int32_t tileSize = 256);
// As EncodeImageStream, with Flate in place of DCT and JPEG 2000.
std::unique_ptr<PDFObjectStream> EncodeDataStream(const std::shared_ptr<Image>& image, std::int32_t filterCode);

// The samples under Flate, their rows under the PNG Paeth predictor (DecodeParms /Predictor 15),
// which packs pictures far tighter than Flate alone. Null for no image or no samples.
std::unique_ptr<PDFObjectStream> EncodePredictedFlateStream(const std::shared_ptr<Image>& image);

}  // namespace Core
