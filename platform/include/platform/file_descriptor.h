#pragma once
// One open file of the system, owned: positional reads and writes that carry on after
// interruptions, flushing to the disk and length changes. Failures answer false and set the
// thread's last error. There is no file pointer and no lock: positional reads may run on several
// threads at once; the owner serialises writes, Close and Swap.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace Platform {

class FileDescriptor {
 public:
  // Every written file is flushed to the disk in the end (on Close, or by the owner of a
  // duplicate): once this many bytes are written and not yet handed to the disk, the system is
  // told to start writing them, so the flush waits for less.
  static constexpr std::uint64_t kWriteBehindBytes = std::uint64_t{8} << 20;

  enum class OpenKind {
    ReadOnly,  // the file must exist
    ReadWrite,  // created when missing
    CreateEmpty,  // created, or an existing file emptied
    CreateNew,  // fails when the path exists; never through a symbolic link
    // Read-only, for files whose name comes from outside: a symbolic link as the last component
    // and anything but a regular file (folders, devices, pipes) are refused, without blocking.
    ReadRegular,
  };

  FileDescriptor() = default;
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  // Opens `path` (a folder is refused). A new file gets mode 0600 with `ownerOnly`, else 0666 under
  // the user's file-creation mask. On failure `why` holds the system's reason.
  bool Open(const std::filesystem::path& path, OpenKind kind, bool ownerOnly, std::error_code& why);
  // Takes a duplicate of a descriptor that another owner keeps and closes, with its access mode.
  // The owner flushes the file: closing the duplicate does not.
  bool Duplicate(int descriptor);
  // Flushes to the disk what was written through this descriptor since the last Sync (not for a
  // duplicate), then closes. Nothing happens when nothing is open.
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  // Reads up to `length` bytes at `offset`; `count` stops short only at the end of the file.
  bool ReadAt(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) const;
  // Writes all `length` bytes at `offset` unless an error stops it; `count` says how many went.
  bool WriteAt(const void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count);
  // Forces written data to the disk; false when the system reports that it could not be stored.
  bool Sync();
  // Sets the file's length (cutting or extending it).
  bool Truncate(std::uint64_t size);
  // The file's size; 0 when nothing is open or the size cannot be read.
  std::uint64_t Size() const;

  void Swap(FileDescriptor& other) noexcept;

 private:
  // Notes a write, and has the disk start on what was written once kWriteBehindBytes gathered.
  void WroteBehind(std::uint64_t offset, std::size_t count);

  int fd_ = -1;
  bool writable_ = false;
  bool syncOnClose_ = true;
  // Written or cut since the last flush.
  bool unsynced_ = false;
  // The bytes written since the disk was last told to write them: [behindFrom_, behindTo_).
  std::uint64_t behindFrom_ = 0;
  std::uint64_t behindTo_ = 0;
};

}  // namespace Platform
