/*
 * Reads and writes one sample of a packed row by index, with a pair of functions for each
 * supported sample size. SelectSampleAccessors hands out the pair as plain function pointers. The
 * functions check no bounds, so the row must hold the index asked for.
 */
#include "core/content/images/sample_accessor.h"

namespace Core {
namespace {

std::uint32_t Read1(const std::uint8_t* row, std::size_t i) { return (row[i >> 3] >> (7 - (i & 7))) & 1u; }
// Only the sample's own bits change, and v is cut to its width. The byte is read and put back
// whole, so threads must not write neighbouring samples of one byte at the same time.
void Write1(std::uint8_t* row, std::size_t i, std::uint32_t v) {
  const unsigned shift = 7 - (i & 7);
  row[i >> 3] = static_cast<std::uint8_t>((row[i >> 3] & ~(1u << shift)) | ((v & 1u) << shift));
}

// Sample 5 is in byte 1, shifted down by 2 * (3 - 1) = 4.
std::uint32_t Read2(const std::uint8_t* row, std::size_t i) { return (row[i >> 2] >> (2 * (3 - (i & 3)))) & 3u; }
void Write2(std::uint8_t* row, std::size_t i, std::uint32_t v) {
  const unsigned shift = 2 * (3 - (i & 3));
  row[i >> 2] = static_cast<std::uint8_t>((row[i >> 2] & ~(3u << shift)) | ((v & 3u) << shift));
}

std::uint32_t Read4(const std::uint8_t* row, std::size_t i) {
  return (i & 1) ? (row[i >> 1] & 15u) : (row[i >> 1] >> 4);
}
void Write4(std::uint8_t* row, std::size_t i, std::uint32_t v) {
  const unsigned shift = (i & 1) ? 0 : 4;
  row[i >> 1] = static_cast<std::uint8_t>((row[i >> 1] & ~(15u << shift)) | ((v & 15u) << shift));
}

std::uint32_t Read8(const std::uint8_t* row, std::size_t i) { return row[i]; }
// A larger v is cut to its low 8 bits, not clamped: 256 becomes 0.
void Write8(std::uint8_t* row, std::size_t i, std::uint32_t v) { row[i] = static_cast<std::uint8_t>(v); }

// PDF image data holds 16-bit samples high byte first, whatever the machine's order.
std::uint32_t Read16(const std::uint8_t* row, std::size_t i) {
  return (static_cast<std::uint32_t>(row[2 * i]) << 8) | row[2 * i + 1];
}
void Write16(std::uint8_t* row, std::size_t i, std::uint32_t v) {
  row[2 * i] = static_cast<std::uint8_t>(v >> 8);
  row[2 * i + 1] = static_cast<std::uint8_t>(v);
}

}  // namespace

SampleAccessors SelectSampleAccessors(int bitsPerSample) {
  switch (bitsPerSample) {
    case 1: return {Read1, Write1};
    case 2: return {Read2, Write2};
    case 4: return {Read4, Write4};
    case 8: return {Read8, Write8};
    case 16: return {Read16, Write16};
    default: return {};
  }
}

}  // namespace Core
