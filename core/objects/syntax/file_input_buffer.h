#pragma once
// Input buffer that reads blocks of an open file, starting at a given offset. Positions are
// absolute file offsets. Blocks are read at explicit offsets, so buffers on several threads
// can share one file handle. A buffer made over a FileReadWindow reads its blocks (and the
// file's size) through the window instead, under whatever lock its owner holds for the window.

#include <cstdint>

#include "core/objects/syntax/input_buffer.h"

namespace Core {

class FileHandle;
class FileReadWindow;

class FileInputBuffer : public InputBuffer {
 public:
  // A block size of 0 means 4096. Loads the first block.
  FileInputBuffer(const FileHandle* file, std::int64_t start, std::int32_t blockSize = kDefaultBlockSize);
  FileInputBuffer(FileReadWindow& window, std::int64_t start);
  // A block of the default size is kept for the thread's next buffer.
  ~FileInputBuffer() override;

  void PopPosition() override;
  std::int64_t GetPosition() const override { return blockStart_ + cursor_; }
  bool IsEnd() const override;
  std::int64_t GetEnd() const override { return static_cast<std::int64_t>(FileSize()); }

 protected:
  bool LoadNextBlock() override;
  bool LoadPreviousBlock() override;

 private:
  bool ReadBlock(std::int64_t start, std::int64_t length);
  std::uint64_t FileSize() const;

  const FileHandle* file_;
  FileReadWindow* window_ = nullptr;
  std::int64_t blockStart_;
};

}  // namespace Core
