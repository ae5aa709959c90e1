#include "core/objects/syntax/file_read_window.h"

#include <algorithm>
#include <cstring>

#include "core/objects/base/file_handle.h"

namespace Core {

FileReadWindow::FileReadWindow(const FileHandle& file, std::size_t size, std::size_t blocks)
    : file_(file), capacity_(std::max<std::size_t>(size, 1)), generation_(file.GetGeneration()) {
  blocks_.resize(std::max<std::size_t>(blocks, 1));
}

void FileReadWindow::Clear() {
  for (Block& block : blocks_) block.valid = false;
  sizeKnown_ = false;
}

void FileReadWindow::Validate() {
  const std::uint64_t generation = file_.GetGeneration();
  if (generation == generation_) return;
  Clear();
  generation_ = generation;
}

void FileReadWindow::NoteSize(std::uint64_t size) {
  Validate();
  if (sizeKnown_ && size == size_) return;
  Clear();
  size_ = size;
  sizeKnown_ = true;
}

std::uint64_t FileReadWindow::GetSize() {
  Validate();
  if (!sizeKnown_) {
    size_ = file_.GetSize();
    sizeKnown_ = true;
  }
  return size_;
}

const FileReadWindow::Block* FileReadWindow::Find(std::uint64_t start) {
  Block* oldest = &blocks_.front();
  for (Block& block : blocks_) {
    if (block.valid && block.start == start) {
      block.used = ++clock_;
      return &block;
    }
    // An empty place is taken before any block is let go.
    if (!block.valid ? oldest->valid : (oldest->valid && block.used < oldest->used)) oldest = &block;
  }
  Block& block = *oldest;
  if (!block.data) block.data = std::make_unique_for_overwrite<std::uint8_t[]>(capacity_);
  block.valid = false;
  ++fills_;
  std::size_t got = 0;
  if (!file_.ReadAt(block.data.get(), capacity_, start, got) || got == 0) return nullptr;
  block.start = start;
  block.count = got;
  block.valid = true;
  block.used = ++clock_;
  return &block;
}

bool FileReadWindow::ReadAt(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) {
  count = 0;
  if (!buffer || length == 0 || !file_.IsOpen()) return false;
  // Longer reads gain nothing from the window and would only push out what it holds.
  if (length > capacity_ / 2) return file_.ReadAt(buffer, length, offset, count);
  Validate();
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (count < length) {
    const std::uint64_t at = offset + count;
    const Block* block = Find(at - at % capacity_);
    const std::size_t within = static_cast<std::size_t>(at % capacity_);
    // A block that ends before the read's bytes: the file ends there.
    if (!block || within >= block->count) break;
    const std::size_t part = std::min(length - count, block->count - within);
    std::memcpy(out + count, block->data.get() + within, part);
    count += part;
    // A block shorter than the others is the last of the file.
    if (block->count < capacity_) break;
  }
  return count > 0;
}

}  // namespace Core
