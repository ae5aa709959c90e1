#pragma once
// Flate (zlib) compression of a whole byte run, as streams are written.

#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// The zlib level of every stream the core compresses.
inline constexpr int kFlateLevel = 6;

// The zlib stream of `data` (empty data gives the short stream of nothing). Fails only when
// zlib refuses, with "Flate compression failed: " and zlib's status as the error.
CodecResult FlateEncode(std::span<const std::uint8_t> data, int level = kFlateLevel);

}  // namespace Core
