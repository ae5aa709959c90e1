#include "bitmaps/row_copy.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Graphics {

void CopyRows(const std::uint8_t* source, int sourceStride, int sourceRowLength, std::uint8_t* destination,
              int destinationStride, int destinationRowLength, int rows) {
  const int length = std::min(sourceRowLength, destinationRowLength);
  if (length <= 0) return;
  for (int row = 0; row < rows; ++row) {
    std::memcpy(destination, source, static_cast<std::size_t>(length));
    source += sourceStride;
    destination += destinationStride;
  }
}

void CopyBits(const std::uint8_t* source, int sourceBit, std::uint8_t* destination, int destinationBit, int count) {
  source += sourceBit / 8;
  sourceBit %= 8;
  destination += destinationBit / 8;
  destinationBit %= 8;
  if (sourceBit == 0 && destinationBit == 0) {
    // Whole bytes, then the leading bits of the last byte.
    std::memcpy(destination, source, static_cast<std::size_t>(count / 8));
    const int rest = count % 8;
    if (rest) {
      const std::uint8_t mask = static_cast<std::uint8_t>(0xFF00u >> rest);
      destination[count / 8] = static_cast<std::uint8_t>((destination[count / 8] & ~mask) | (source[count / 8] & mask));
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int s = sourceBit + i;
    const int d = destinationBit + i;
    const bool set = (source[s >> 3] >> (7 - (s & 7))) & 1;
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80u >> (d & 7));
    if (set) {
      destination[d >> 3] |= bit;
    } else {
      destination[d >> 3] &= static_cast<std::uint8_t>(~bit);
    }
  }
}

}  // namespace Graphics
