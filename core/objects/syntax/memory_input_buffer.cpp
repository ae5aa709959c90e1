#include "core/objects/syntax/memory_input_buffer.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace Core {

namespace {
std::int32_t CheckedLength(std::size_t length) {
  if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("MemoryInputBuffer: data longer than 2 GiB");
  }
  return static_cast<std::int32_t>(length);
}
}  // namespace

MemoryInputBuffer::MemoryInputBuffer(const void* data, std::size_t length)
    : InputBuffer(CheckedLength(length), 0), length_(static_cast<std::int32_t>(length)) {
  if (length_ > 0 && data) {
    block_ = std::make_unique_for_overwrite<std::uint8_t[]>(length);
    std::memcpy(block_.get(), data, length);
    count_ = length_;
  } else {
    length_ = 0;
  }
}

void MemoryInputBuffer::PopPosition() {
  if (top_ == 0) return;
  cursor_ = positions_[top_--];
  if (count_ == 0) count_ = length_;
}

bool MemoryInputBuffer::LoadNextBlock() {
  cursor_ = 0;
  count_ = 0;
  return false;
}

}  // namespace Core
