/*
 * Copies the lesser of what is asked and what remains, then advances a position that never passes
 * the end.
 */
#include "core/codecs/byte_source.h"

#include <algorithm>
#include <cstring>

namespace Core {

std::size_t MemoryByteSource::Read(std::uint8_t* out, std::size_t count) {
  const std::size_t n = std::min(count, data_.size() - position_);
  if (n > 0) std::memcpy(out, data_.data() + position_, n);
  position_ += n;
  return n;
}

}  // namespace Core
