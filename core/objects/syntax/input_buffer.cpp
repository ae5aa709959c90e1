#include "core/objects/syntax/input_buffer.h"

#include <cstring>

namespace Core {

InputBuffer::InputBuffer(std::int32_t blockSize, std::int64_t origin)
    : blockSize_(blockSize > 0 ? blockSize : kDefaultBlockSize) {
  positions_[0] = origin;
}

void InputBuffer::PushPosition() {
  if (top_ >= kPositionSlots - 1) return;
  positions_[++top_] = GetPosition();
}

void InputBuffer::PopPosition() {
  if (top_ == 0) return;
  cursor_ = positions_[top_--];
  if (count_ == 0) count_ = blockSize_;
}

std::uint8_t InputBuffer::GetCharBackward() {
  if (cursor_ < 0) {
    LoadPreviousBlock();
  } else if (cursor_ >= count_ && count_ > 0) {
    // Past the block (after Skip): load the block that starts at the cursor.
    LoadNextBlock();
  }
  if (count_ == 0) {
    --cursor_;
    return 0x00;
  }
  return block_[static_cast<std::size_t>(cursor_--)];
}

std::size_t InputBuffer::Read(void* destination, std::size_t length) {
  auto* out = static_cast<std::uint8_t*>(destination);
  if (!InBlock()) LoadNextBlock();
  std::size_t wanted = length;
  while (count_ > 0 && InBlock() && wanted > static_cast<std::size_t>(count_ - cursor_)) {
    const auto available = static_cast<std::size_t>(count_ - cursor_);
    std::memcpy(out, block_.get() + cursor_, available);
    out += available;
    wanted -= available;
    cursor_ = count_;
    if (!LoadNextBlock()) break;
  }
  if (wanted > 0 && InBlock() && static_cast<std::size_t>(count_ - cursor_) >= wanted) {
    std::memcpy(out, block_.get() + cursor_, wanted);
    cursor_ += static_cast<std::int64_t>(wanted);
    wanted = 0;
  }
  return length - wanted;
}

bool InputBuffer::SkipEOL() {
  if (count_ <= 0) return false;
  for (const std::uint8_t c : {std::uint8_t(' '), std::uint8_t('\r'), std::uint8_t('\n')}) {
    if (!InBlock()) LoadNextBlock();
    if (count_ > 0 && block_[static_cast<std::size_t>(cursor_)] == c) ++cursor_;
  }
  return true;
}

}  // namespace Core
