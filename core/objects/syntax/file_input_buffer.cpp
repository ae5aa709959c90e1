#include "core/objects/syntax/file_input_buffer.h"

#include <algorithm>
#include <memory>

#include "core/objects/base/file_handle.h"
#include "core/objects/syntax/file_read_window.h"

namespace Core {

namespace {

// One spare block of the default size per thread. Objects are read one after another, each
// through a buffer of its own; a fresh block for each left the heap to split and sort its freed
// blocks among the small objects read meanwhile, a cost that grew with the heap.
thread_local std::unique_ptr<std::uint8_t[]> spareBlock;

}  // namespace

FileInputBuffer::~FileInputBuffer() {
  if (block_ && blockSize_ == kDefaultBlockSize && !spareBlock) spareBlock = std::move(block_);
}

FileInputBuffer::FileInputBuffer(const FileHandle* file, std::int64_t start, std::int32_t blockSize)
    : InputBuffer(blockSize, start), file_(file), blockStart_(start) {
  LoadNextBlock();
}

FileInputBuffer::FileInputBuffer(FileReadWindow& window, std::int64_t start)
    : InputBuffer(kDefaultBlockSize, start), file_(&window.GetFile()), window_(&window), blockStart_(start) {
  LoadNextBlock();
}

std::uint64_t FileInputBuffer::FileSize() const { return window_ ? window_->GetSize() : file_->GetSize(); }

void FileInputBuffer::PopPosition() {
  const std::int64_t target = positions_[top_];
  if (static_cast<std::uint64_t>(target - blockStart_) < static_cast<std::uint64_t>(count_)) {
    cursor_ = target - blockStart_;
  } else {
    cursor_ = 0;
    count_ = 0;
    blockStart_ = target;
    LoadNextBlock();
  }
  if (top_ > 0) --top_;
}

bool FileInputBuffer::IsEnd() const {
  if (!file_ || !file_->IsOpen()) return true;
  if (cursor_ < count_) return false;
  return static_cast<std::uint64_t>(blockStart_ + cursor_) >= FileSize();
}

bool FileInputBuffer::ReadBlock(std::int64_t start, std::int64_t length) {
  if (!block_ && blockSize_ == kDefaultBlockSize && spareBlock) block_ = std::move(spareBlock);
  if (!block_) block_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(blockSize_));
  std::size_t got = 0;
  const bool read =
      window_ ? window_->ReadAt(block_.get(), static_cast<std::size_t>(length), static_cast<std::uint64_t>(start), got)
              : file_->ReadAt(block_.get(), static_cast<std::size_t>(length), static_cast<std::uint64_t>(start), got);
  if (!read) {
    got = 0;  // a failed read counts as the end of the data
  }
  count_ = static_cast<std::int32_t>(got);
  return count_ > 0;
}

bool FileInputBuffer::LoadNextBlock() {
  blockStart_ += cursor_;
  cursor_ = 0;
  if (file_ && blockStart_ >= 0 && static_cast<std::uint64_t>(blockStart_) < FileSize()) {
    return ReadBlock(blockStart_, blockSize_);
  }
  count_ = 0;
  return false;
}

bool FileInputBuffer::LoadPreviousBlock() {
  const std::int64_t end = blockStart_ + cursor_;  // the byte before the cursor's old block
  if (end < 0 || !file_) {
    count_ = 0;
    return false;
  }
  // One block that ends with that byte (less at the start of the file).
  const std::int64_t start = std::max<std::int64_t>(end - blockSize_ + 1, 0);
  blockStart_ = start;
  cursor_ = end - start;
  if (!ReadBlock(start, end - start + 1) || count_ <= cursor_) {
    count_ = 0;
    return false;
  }
  return true;
}

}  // namespace Core
