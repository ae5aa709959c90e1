#pragma once
// Big-endian reads and writes on font table bytes. Reads check their bounds: a caller tests
// Fits first, or takes the 0 that an out-of-range read gives.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Core {

using SfntBytes = std::span<const std::uint8_t>;

// A table tag from its four characters, first character in the high byte.
constexpr std::uint32_t SfntTag(std::string_view text) {
  std::uint32_t tag = 0;
  for (std::size_t i = 0; i < 4; ++i) tag = (tag << 8) | static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
  return tag;
}

inline bool SfntFits(SfntBytes data, std::size_t offset, std::size_t count) {
  return offset <= data.size() && count <= data.size() - offset;
}

inline std::uint16_t SfntU16(SfntBytes data, std::size_t offset) {
  if (!SfntFits(data, offset, 2)) return 0;
  return static_cast<std::uint16_t>((data[offset] << 8) | data[offset + 1]);
}

inline std::uint32_t SfntU32(SfntBytes data, std::size_t offset) {
  if (!SfntFits(data, offset, 4)) return 0;
  return (std::uint32_t{data[offset]} << 24) | (std::uint32_t{data[offset + 1]} << 16) |
         (std::uint32_t{data[offset + 2]} << 8) | data[offset + 3];
}

inline void SfntPutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

inline void SfntPutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  SfntPutU16(out, value >> 16);
  SfntPutU16(out, value & 0xFFFF);
}

inline void SfntSetU32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
  out[offset] = static_cast<std::uint8_t>(value >> 24);
  out[offset + 1] = static_cast<std::uint8_t>(value >> 16);
  out[offset + 2] = static_cast<std::uint8_t>(value >> 8);
  out[offset + 3] = static_cast<std::uint8_t>(value);
}

}  // namespace Core
