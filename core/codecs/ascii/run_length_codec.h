#pragma once
// The RunLengthDecode filter in both directions.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// Runs of up to 128 equal bytes and literals of up to 128 bytes, ended by 128. Fails for
// empty input.
CodecResult EncodeRunLength(std::span<const std::uint8_t> data);

// Fails when the data decodes to nothing (empty input, or 128 first). A run or literal
// cut off by the end of the input stops there.
CodecResult DecodeRunLength(std::span<const std::uint8_t> data, std::size_t maxOutput = kDefaultDecodeCeiling);

}  // namespace Core
