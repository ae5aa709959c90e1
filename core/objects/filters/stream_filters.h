#pragma once
// Decoding of stream data through the stream's filter chain (Filter with DecodeParms).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/codecs/codec_result.h"
#include "core/codecs/jpx/jpx_codec.h"

namespace Core {

class IObjectSource;
class PDFObjectStream;

// A filter of a chain with the DecodeParms entries its decoder reads.
struct FilterStep {
  // The full name (abbreviations spelt out); empty for a stream without filters.
  std::string name;
  int predictor = 1;
  int columns = 1;
  int colors = 1;
  int bitsPerComponent = 8;
  int earlyChange = 1;
};

struct DecodeOptions {
  // Bound of each filter's output when no image size bounds it.
  std::size_t outputCeiling = kDefaultDecodeCeiling;
  // Receives what JPEG 2000 data says of its size and colours when a JPXDecode step ran.
  JPXImageInfo* jpxInfo = nullptr;
  // When given, the last step is not run but described here, for a caller that decodes it
  // itself (row by row, or at a reduced size); the stream is then not marked decoded.
  FilterStep* lastStep = nullptr;
};

// Decodes the stream's data in place, filter by filter, and marks it decoded. Names and
// abbreviations: ASCIIHexDecode/AHx, ASCII85Decode/A85, LZWDecode/LZW, FlateDecode/Fl,
// RunLengthDecode/RL, CCITTFaxDecode/CCF, JBIG2Decode, DCTDecode/DCT, JPXDecode, Crypt. Each step but
// DCT and JPX replaces the data with its output, partial output included (those two replace it
// only when they succeed); the first step that fails
// stops the chain and the result is false, with the reason in `error` when given.
//
// The last step of an image's chain is bounded by the image's size (data beyond it is of no
// use and is dropped); every other step by the options' ceiling. JPEG 2000 data brings its own
// size and colours (8 bits a sample), so that step is bounded by the ceiling too.
bool DecodeStreamData(PDFObjectStream& stream, IObjectSource* file, const DecodeOptions& options = {},
                      std::string* error = nullptr);

// The stream's filter chain, each step with its full name and the parameters a byte decoder reads;
// empty for a stream without filters. False when the Filter array holds something other than a
// name (DecodeStreamData then fails).
bool DescribeFilterChain(const PDFObjectStream& stream, IObjectSource* file, std::vector<FilterStep>& steps);

// The size of the decoded samples an image stream describes (Width, Height, the components
// of its ColorSpace, BitsPerComponent, or a one-bit ImageMask); nothing when the stream is
// not an image or its size cannot be told.
std::optional<std::uint64_t> ImageDataSize(const PDFObjectStream& stream, IObjectSource* file);

}  // namespace Core
