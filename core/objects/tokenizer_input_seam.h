#pragma once
// Temporary stand-in for the input buffers until they land; removed then.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Core {

class InputBuffer {
 public:
  virtual ~InputBuffer() = default;

  virtual void PushPosition() {
    if (top_ <= 30) positions_[++top_] = cursor_;
  }
  virtual void PopPosition() {
    if (top_ == 0) return;
    cursor_ = positions_[top_--];
    if (count_ == 0) count_ = blockSize_;
  }
  virtual std::int64_t GetPosition() const { return cursor_; }
  virtual bool IsEnd() const { return cursor_ >= count_; }
  virtual bool LoadNextBlock() = 0;
  virtual bool LoadPreviousBlock() = 0;

  std::uint8_t PeekChar() {
    if (cursor_ >= count_) LoadNextBlock();
    if (count_ == 0) return 0xFF;
    return block_[cursor_];
  }
  std::uint8_t GetChar() {
    if (cursor_ >= count_) LoadNextBlock();
    if (count_ == 0) {
      ++cursor_;
      return 0;
    }
    return block_[cursor_++];
  }
  void DropPosition() {
    if (top_ > 0) --top_;
  }
  void Skip(std::uint32_t count) { cursor_ += count; }
  std::size_t Read(void* destination, std::size_t length) {
    auto* out = static_cast<std::uint8_t*>(destination);
    if (cursor_ >= count_) LoadNextBlock();
    std::int64_t wanted = static_cast<std::int64_t>(length);
    while (wanted > count_ - cursor_) {
      const std::int64_t rest = std::max<std::int64_t>(0, count_ - cursor_);
      if (rest > 0) std::memcpy(out, block_.get() + cursor_, rest);
      out += rest;
      wanted -= rest;
      cursor_ = count_;
      if (!LoadNextBlock()) break;
    }
    if (wanted > 0 && wanted <= count_ - cursor_) {
      std::memcpy(out, block_.get() + cursor_, wanted);
      cursor_ += wanted;
      wanted = 0;
    }
    return length - static_cast<std::size_t>(wanted);
  }
  bool SkipEOL() {
    if (count_ <= 0) return false;
    if (PeekChar() == ' ') Skip(1);
    if (PeekChar() == '\r') Skip(1);
    if (PeekChar() == '\n') Skip(1);
    return true;
  }
 protected:
  std::int32_t blockSize_ = 4096;
  std::int32_t count_ = 0;
  std::int64_t cursor_ = 0;
  std::unique_ptr<std::uint8_t[]> block_;
  std::int64_t positions_[32] = {};
  std::uint8_t top_ = 0;
};

class MemoryInputBuffer : public InputBuffer {
 public:
  MemoryInputBuffer(const void* data, std::size_t size) {
    const auto length = static_cast<std::int32_t>(size);
    blockSize_ = length > 0 ? length : 4096;
    count_ = length > 0 ? length : 0;
    block_ = std::make_unique<std::uint8_t[]>(blockSize_);
    if (length > 0) std::memcpy(block_.get(), data, length);
  }
  bool LoadNextBlock() override {
    cursor_ = 0;
    count_ = 0;
    return false;
  }
  bool LoadPreviousBlock() override { return LoadNextBlock(); }
};

}  // namespace Core
