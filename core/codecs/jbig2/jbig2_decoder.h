#pragma once
// JBIG2 decoding through jbig2dec. The input is the stream's segment data (with the
// JBIG2Globals data placed before it by the caller); the output is the page's rows with
// 0 for black, as PDF image data has them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// Memory that jbig2dec may take beyond the page itself while decoding: symbol and pattern
// dictionaries and tables share it, whatever size the page declares; a region being made may
// take it on top of the page's own size.
inline constexpr std::size_t kJBIG2WorkingMemory = std::size_t{64} << 20;

struct JBIG2DecodeStats {
  // The most jbig2dec held at once.
  std::size_t peakMemory = 0;
};

// The page of the data. Data without page information fails before anything is decoded, and a
// page that declares more than `maxOutput` bytes is refused (limitReached) before it is made.
CodecResult DecodeJBIG2(std::span<const std::uint8_t> input, std::size_t maxOutput = kDefaultDecodeCeiling,
                        JBIG2DecodeStats* stats = nullptr);

}  // namespace Core
