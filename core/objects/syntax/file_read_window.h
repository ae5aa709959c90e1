#pragma once
// A window of a file's bytes kept in memory, for reads of small things that lie close together:
// the objects of a file are mostly read a few hundred bytes apart, and a read of its own for each
// (and a look at the file's size) cost more than the parsing. The window holds a few blocks of the
// file, each starting at a multiple of the block size, and lets the least recently used go when
// it needs another: a save walks the objects in the order they refer to each other, which comes
// back to the same parts of the file again and again. A short read is copied from the blocks that
// hold it (read from the file when missing); a long one goes to the file. The window is thrown
// away when the file's handle changes (see FileHandle::GetGeneration), so it never answers bytes
// of another file.
//
// Threads: not safe for concurrent use; its owner calls it under a lock of its own.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Core {

class FileHandle;

class FileReadWindow {
 public:
  // 256 KiB at most: on a whole rewrite of a 1,000-page file, larger or more blocks saved few
  // further reads of the file.
  static constexpr std::size_t kDefaultSize = 32768;
  static constexpr std::size_t kDefaultBlocks = 8;

  // `size` is the size of one block; at most `blocks` of them are held.
  explicit FileReadWindow(const FileHandle& file, std::size_t size = kDefaultSize, std::size_t blocks = kDefaultBlocks);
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
  // How many times a block was read from the file (for tests).
  std::size_t GetFillCount() const { return fills_; }

 private:
  struct Block {
    std::unique_ptr<std::uint8_t[]> data;
    std::uint64_t start = 0;
    std::size_t count = 0;
    bool valid = false;
    // When it was last used, for choosing the one to let go.
    std::uint64_t used = 0;
  };

  void Validate();
  // The block that starts at `start`, read from the file when not held; null when the file
  // cannot be read there.
  const Block* Find(std::uint64_t start);

  const FileHandle& file_;
  const std::size_t capacity_;
  std::vector<Block> blocks_;
  std::uint64_t clock_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t size_ = 0;
  bool sizeKnown_ = false;
  std::size_t fills_ = 0;
};

}  // namespace Core
