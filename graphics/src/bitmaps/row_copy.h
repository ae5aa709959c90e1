#pragma once
// Row copies between memory blocks, shared by every bitmap implementation.

#include <cstdint>

namespace Graphics {

// Copies `rows` rows; each row copies the smaller of the two row lengths (nothing when either is
// not positive), then both addresses advance by their own stride (which may be negative).
void CopyRows(const std::uint8_t* source, int sourceStride, int sourceRowLength, std::uint8_t* destination,
              int destinationStride, int destinationRowLength, int rows);

// Copies `count` 1-bit pixels, the first pixel of a byte being its most significant bit, from bit
// `sourceBit` of `source` to bit `destinationBit` of `destination`. Bits of the destination bytes
// outside the copied run keep their values.
void CopyBits(const std::uint8_t* source, int sourceBit, std::uint8_t* destination, int destinationBit, int count);

// Bytes that `pixels` pixels of `bitsPerPixel` occupy (whole bytes, rounded up); 0 for no pixels.
inline int RowBytesOf(int pixels, int bitsPerPixel) {
  if (pixels <= 0 || bitsPerPixel <= 0) return 0;
  return static_cast<int>((static_cast<long long>(pixels) * bitsPerPixel + 7) / 8);
}

}  // namespace Graphics
