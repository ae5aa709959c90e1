/*
 * Builds each code from pieces of the current byte, so codes may straddle byte boundaries.
 */
#include "core/content/shadings/mesh_bit_reader.h"

namespace Core {

bool MeshBitReader::ReadBits(int count, std::uint32_t& out) {
  if (count <= 0) {
    out = 0;
    return true;
  }
  if (count > 32) return false;
  std::uint64_t value = 0;
  int missing = count;
  while (missing > 0) {
    if (bitsLeft_ == 0) {
      if (next_ >= data_.size()) {
        bitsLeft_ = 0;
        return false;
      }
      current_ = data_[next_++];
      bitsLeft_ = 8;
    }
    const int take = missing < bitsLeft_ ? missing : bitsLeft_;
    // With 3 bits left and 5 wanted, the low 3 bits of this byte come first, then the top 2 of the
    // next.
    const std::uint32_t bits = (current_ >> (bitsLeft_ - take)) & ((1u << take) - 1u);
    value = (value << take) | bits;
    bitsLeft_ -= take;
    missing -= take;
  }
  out = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace Core
