#pragma once
// Flate (zlib) compression of a whole byte run, as streams are written.

#include <cstdint>
#include <span>
#include <vector>

namespace Core {

inline constexpr int kFlateLevel = 6;

// The zlib stream of `data`. Raises CObjects_Exception (code 23) when compression fails,
// so a save never writes a truncated stream.
std::vector<std::uint8_t> FlateEncode(std::span<const std::uint8_t> data, int level = kFlateLevel);

}  // namespace Core
