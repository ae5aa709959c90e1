#pragma once
// A window of a file's bytes kept in memory, for reads of small things that lie close together:
// the objects of a file are mostly read one after another, each a few hundred bytes after the
// last, and a read of its own for each (and a look at the file's size) cost more than the
// parsing. A read that the window holds is copied from it; a short one it does not hold refills
// the window from the read's offset; a long one goes to the file. The window is thrown away
// when the file's handle changes (see FileHandle::GetGeneration), so it never answers bytes of
// another file.
//
// Threads: not safe for concurrent use; its owner calls it under a lock of its own.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Core {

class FileHandle;

class FileReadWindow {
 public:
  static constexpr std::size_t kDefaultSize = 16384;

  explicit FileReadWindow(const FileHandle& file, std::size_t size = kDefaultSize);
  FileReadWindow(const FileReadWindow&) = delete;
  FileReadWindow& operator=(const FileReadWindow&) = delete;

  // As FileHandle::ReadAt: up to `length` bytes at `offset`; false when nothing could be read
  // from a file that is open, or the file is closed.
  bool ReadAt(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count);
  // The file's size, asked of the file once per generation.
  std::uint64_t GetSize();
  const FileHandle& GetFile() const { return file_; }
  // Forgets the bytes and the size.
  void Clear();
  // The file's size as just asked of the file: a size other than the one kept means the file
  // changed behind the handle (cut short by another program), and the window is forgotten.
  void NoteSize(std::uint64_t size);
  // How many times the window was filled from the file (for tests).
  std::size_t GetFillCount() const { return fills_; }

 private:
  void Validate();

  const FileHandle& file_;
  const std::size_t capacity_;
  std::unique_ptr<std::uint8_t[]> data_;
  std::uint64_t start_ = 0;
  std::size_t count_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t size_ = 0;
  bool sizeKnown_ = false;
  std::size_t fills_ = 0;
};

}  // namespace Core
