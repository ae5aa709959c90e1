#pragma once
// JBIG2 decoding through jbig2dec. The input is the stream's segment data (with the
// JBIG2Globals data placed before it by the caller); the output is the page's rows with
// 0 for black, as PDF image data has them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// Memory that jbig2dec may take beyond the page itself while decoding (symbol and pattern
// dictionaries, intermediate regions).
inline constexpr std::size_t kJBIG2WorkingMemory = std::size_t{64} << 20;

CodecResult DecodeJBIG2(std::span<const std::uint8_t> input, std::size_t maxOutput = kDefaultDecodeCeiling);

}  // namespace Core
