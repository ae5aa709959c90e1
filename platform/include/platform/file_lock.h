#pragma once
// Advisory locks over whole files, held by an open file description (Linux OFD locks): a file that
// one opener holds is seen as in use by every other opener that tests the locks, in this process
// as in others. A shared lock stands for "in use, keep it": others may still read, write and hold
// it shared. An exclusive lock stands for "mine alone".

#include <filesystem>
#include <memory>

#include "platform/error_code.h"

namespace Platform {

class FileLock {
 public:
  enum class Kind { Shared, Exclusive };

  // Opens `path` (reading for a shared lock, reading and writing for an exclusive one) and takes
  // the lock without waiting. Null with `error` set when the file cannot be opened or another
  // opener holds a conflicting lock (Error::SharingViolation).
  static std::unique_ptr<FileLock> Acquire(const std::filesystem::path& path, Kind kind, ErrorCode& error);

  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  explicit FileLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

// Creates the file (mode 0666 under the umask) when missing and empties it when present, unless
// another opener holds a lock on it (Error::SharingViolation; the content stays).
ErrorCode CreateEmptyFile(const std::filesystem::path& path);

// Whether the file could be opened for writing (its content untouched) while nobody else holds it
// exclusively: Success, Error::SharingViolation, or why the open fails.
ErrorCode ProbeWriteAccess(const std::filesystem::path& path);

// Whether the file could be opened for reading and writing with nobody else holding any lock on
// it: Success, Error::SharingViolation, or why the open fails.
ErrorCode ProbeExclusiveAccess(const std::filesystem::path& path);

}  // namespace Platform
