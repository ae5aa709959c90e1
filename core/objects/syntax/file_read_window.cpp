#include "core/objects/syntax/file_read_window.h"

#include <algorithm>
#include <cstring>

#include "core/objects/base/file_handle.h"

namespace Core {

FileReadWindow::FileReadWindow(const FileHandle& file, std::size_t size)
    : file_(file), capacity_(std::max<std::size_t>(size, 1)), generation_(file.GetGeneration()) {}

void FileReadWindow::Clear() {
  count_ = 0;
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

bool FileReadWindow::ReadAt(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) {
  count = 0;
  if (!buffer || length == 0 || !file_.IsOpen()) return false;
  Validate();
  // Held: the window has the bytes, or all there are (it reaches the end of the file).
  const bool held =
      offset >= start_ && offset - start_ < count_ && (offset - start_ + length <= count_ || count_ < capacity_);
  if (!held) {
    // Longer reads gain nothing from the window and would only push out what it holds.
    if (length > capacity_ / 2) return file_.ReadAt(buffer, length, offset, count);
    if (!data_) data_ = std::make_unique_for_overwrite<std::uint8_t[]>(capacity_);
    std::size_t got = 0;
    start_ = offset;
    count_ = 0;
    ++fills_;
    if (!file_.ReadAt(data_.get(), capacity_, offset, got) || got == 0) return false;
    count_ = got;
  }
  const std::size_t at = static_cast<std::size_t>(offset - start_);
  count = std::min(length, count_ - at);
  std::memcpy(buffer, data_.get() + at, count);
  return true;
}

}  // namespace Core
