#pragma once
// One open file of the core: the PDF file a document reads, the temporary file a save writes.
// Reads and writes at the handle's own file pointer take its recursive lock, so a seek and the
// transfer after it stay together. ReadAt reads at an explicit offset without touching the file
// pointer, so readers on several threads share one handle without contending.
//
// Failures are reported by results (and the thread's Platform last error), never by exceptions,
// except for the identity test of CopyTo.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_descriptor.h"

namespace Core {

class FileHandle {
 public:
  static constexpr std::int64_t kInvalidPosition = -1;

  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Creates the file, or empties an existing one, for reading and writing.
  bool Create(const std::filesystem::path& path);
  // Creates a new file only (fails when the path exists, never follows a symbolic link),
  // readable and writable by the owner alone, or with `ownerOnly` false as the user's
  // file-creation mask allows. Temporary files are made this way.
  bool CreateExclusive(const std::filesystem::path& path, bool ownerOnly = true);
  // Works on a duplicate of a descriptor that another owner opened (the temporary file of an atomic
  // write, which keeps and closes its own, and flushes the file when it commits); `path` is the
  // name the file goes by.
  bool OpenDescriptor(int descriptor, const std::filesystem::path& path);
  // Read-only: the file must exist. Otherwise opened for reading and writing, created when missing.
  // Folders are refused.
  bool Open(const std::filesystem::path& path, bool readOnly);
  // Read-only, for data files whose name comes from outside: a symbolic link as the last
  // component and anything but a regular file (folders, devices, pipes) are refused.
  bool OpenRegular(const std::filesystem::path& path);
  // Opens the stored path again; false when no path is stored.
  bool Reopen(bool readOnly);
  // Flushes the data written through the handle to the disk (over a duplicate descriptor, its
  // owner does) and closes; IsOpen keeps its value until the next open.
  void Close();

  bool IsOpen() const { return open_; }
  // Why the last open or create failed, in the system's terms ("No such file or directory"); no
  // error after a success.
  std::error_code GetOpenError() const { return openError_; }
  // The file's size; 0 when nothing is open.
  std::uint64_t GetSize() const;
  std::filesystem::path GetFileName() const { return path_; }
  // Changes whenever what the handle reads may have changed (an open, close, swap, write or
  // truncation), never back to an earlier value: a reader that keeps bytes or the size knows
  // they still hold while this stays the same.
  std::uint64_t GetGeneration() const { return generation_.load(std::memory_order_acquire); }

  // Moves the file pointer; the new position, or kInvalidPosition.
  std::int64_t Seek(std::int64_t offset);
  // Reads up to `length` bytes at the file pointer and advances it. False for a null buffer,
  // a length of 0, a closed handle or a read error.
  bool Read(void* buffer, std::size_t length, std::size_t& count);
  // Reads up to `length` bytes at `offset`; the file pointer stays where it is.
  bool ReadAt(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) const;
  bool ReadExact(void* buffer, std::size_t length);
  // Writes at the file pointer and advances it.
  bool Write(const void* buffer, std::size_t length, std::size_t& count);
  bool WriteExact(const void* buffer, std::size_t length);
  // Forces written data to the disk; false when the system reports that it could not be stored.
  bool Flush();
  // Sets the file's length (cutting or extending it).
  bool Truncate(std::uint64_t size);

  // Copies the source's bytes [start, end) to this file at `destination`. False when a read
  // or write fails, or the source ends before `end`.
  bool CopyRange(std::uint64_t destination, const FileHandle& source, std::uint64_t start, std::uint64_t end);
  // Gives this file exactly the source's length and content.
  bool CopyFrom(const FileHandle& source);
  // Copies the stored file to `path` through the atomic-write helper: the file behind a link is
  // replaced, its mode kept, and a failure leaves it as it was. The stored file itself (under any
  // spelling or through a link) is left alone and counts as done. A target without write
  // permission is refused (Platform error 5).
  // Raises std::filesystem::filesystem_error when neither file exists.
  bool CopyTo(const std::filesystem::path& path) const;

  // Exchanges the open files, paths and file pointers (not the locks).
  void Swap(FileHandle& other);

 private:
  bool OpenWith(const std::filesystem::path& path, Platform::FileDescriptor::OpenKind kind, bool ownerOnly);
  void CloseDescriptor();
  void Changed();

  bool open_ = false;
  std::error_code openError_;
  Platform::FileDescriptor file_;
  std::int64_t position_ = 0;
  mutable std::recursive_mutex lock_;
  std::filesystem::path path_;
  std::atomic<std::uint64_t> generation_{0};
};

// True when the path names something that can be opened as a file (not a folder).
bool FileExists(const std::filesystem::path& path);
// Deletes a file (not a folder); true on success.
bool DeleteFile(const std::filesystem::path& path);
// Appends every file below `folder` (all sub-folders searched) whose name matches `mask`
// ('*' and '?', case ignored; empty or "*.*" for all). False when the folder is empty or
// cannot be read.
bool FindFiles(std::vector<std::filesystem::path>& files, const std::filesystem::path& folder,
               const std::string& mask = {});

}  // namespace Core
