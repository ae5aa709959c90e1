#pragma once
// CCITT fax decoding (ITU-T T.4 one-dimensional and mixed coding, T.6 two-dimensional
// coding) of CCITTFaxDecode streams. Output rows hold one bit per pixel, most significant
// bit first, padded to whole bytes; with BlackIs1 false a 0 bit is black.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// The DecodeParms of a CCITTFaxDecode stream, with their defaults.
struct CCITTFaxParams {
  int k = 0;
  bool endOfLine = false;
  bool encodedByteAlign = false;
  int columns = 1728;
  int rows = 0;  // the stream's Height when DecodeParms has no Rows; 0 when unknown
  bool endOfBlock = true;
  bool blackIs1 = false;
};

class CCITTFaxDecoder {
 public:
  // The widest row decoded. Fax and scanner rows are page widths, a few thousand pixels (an
  // A0 width at 1200 dpi is under 40000). Poppler and MuPDF only keep Columns from overflowing
  // an int because they decode row by row on demand; this decoder holds the whole output, so it
  // refuses wider rows, which bounds one row at 8 KiB however little data completes it.
  static constexpr int kMaxColumns = 65535;

  explicit CCITTFaxDecoder(const CCITTFaxParams& params) : params_(params) {}

  // One-dimensional streams with required EOL codes (K = 0, EndOfLine) are read first by
  // the bit-serial decoder, which resynchronises at each EOL, then by the table decoder
  // when that fails; K = 0 without EOL codes and K < 0 the other way round; mixed coding
  // (K > 0) by the table decoder alone. Output stops at `maxOutput` bytes, and after `rows`
  // rows when that is known. Columns above kMaxColumns fail at once.
  CodecResult Decode(std::span<const std::uint8_t> input, std::size_t maxOutput = kDefaultDecodeCeiling) const;

  std::size_t BytesPerRow() const;

 private:
  CCITTFaxParams params_;
};

}  // namespace Core
