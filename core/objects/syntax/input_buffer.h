#pragma once
// A window of one block over a longer byte sequence, with a cursor that reads forwards and
// backwards and a small stack of saved positions, so a parser can try a construct and step back.
// Reading past the data never raises: PeekChar answers 0xFF, GetChar and GetCharBackward 0x00.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Core {

class InputBuffer {
 public:
  static constexpr std::int32_t kDefaultBlockSize = 4096;
  static constexpr int kPositionSlots = 32;

  virtual ~InputBuffer() = default;
  InputBuffer(const InputBuffer&) = delete;
  InputBuffer& operator=(const InputBuffer&) = delete;

  // Saves the current position (at most 31 are kept; further pushes are lost).
  virtual void PushPosition();
  // Returns to the last saved position and forgets it.
  virtual void PopPosition();
  virtual std::int64_t GetPosition() const { return cursor_; }
  virtual bool IsEnd() const { return !InBlock(); }
  // The position just past the last byte of the data; -1 when the buffer cannot tell.
  virtual std::int64_t GetEnd() const { return -1; }
  // The current block holds no bytes: the data has run out. A cursor that has only reached the
  // end of a full block is not exhausted yet.
  bool IsExhausted() const { return count_ == 0; }
  // Forgets the last saved position without returning to it.
  void DropPosition() {
    if (top_ > 0) --top_;
  }

  std::uint8_t PeekChar() {
    if (!InBlock()) LoadNextBlock();
    return count_ == 0 ? 0xFF : block_[static_cast<std::size_t>(cursor_)];
  }

  std::uint8_t GetChar() {
    if (!InBlock()) LoadNextBlock();
    if (count_ == 0) {
      ++cursor_;
      return 0x00;
    }
    return block_[static_cast<std::size_t>(cursor_++)];
  }

  std::uint8_t GetCharBackward();

  // Advances the cursor without loading; the next read loads the block that holds it.
  void Skip(std::uint32_t count) { cursor_ += count; }
  // Copies up to `length` bytes; returns how many were copied.
  std::size_t Read(void* destination, std::size_t length);
  // Skips one space, then one carriage return, then one line feed, each only when present.
  // False when nothing is loaded.
  bool SkipEOL();

 protected:
  InputBuffer(std::int32_t blockSize, std::int64_t origin);

  virtual bool LoadNextBlock() = 0;
  virtual bool LoadPreviousBlock() = 0;

  // The cursor lies on a byte of the current block.
  bool InBlock() const { return static_cast<std::uint64_t>(cursor_) < static_cast<std::uint64_t>(count_); }

  std::int32_t blockSize_;
  std::int32_t count_ = 0;
  std::int64_t cursor_ = 0;
  std::unique_ptr<std::uint8_t[]> block_;
  std::int64_t positions_[kPositionSlots] = {};
  std::uint8_t top_ = 0;
};

}  // namespace Core
