#pragma once
// Size, times and identity of a file, read with statx at full resolution. A file system that
// keeps no creation time gives the last-write time in its place.

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "platform/error_code.h"

namespace Platform {

struct FileTimes {
  std::uint64_t size = 0;
  // Time of creation where the file system records it, else the last-write time.
  std::chrono::system_clock::time_point created;
  std::chrono::system_clock::time_point modified;
  bool hasCreationTime = false;
  // Which file this is: a file saved anew under the same name (written beside and renamed over
  // it) has another inode even when its times and size match.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  // Same file, same size, same last-write time to the nanosecond.
  bool SameContentStamp(const FileTimes& other) const {
    return size == other.size && modified == other.modified && device == other.device && inode == other.inode;
  }
};

// The facts of the regular file at `path` (a link is followed). Error::FileNotFound when nothing
// is there, Error::AccessDenied for anything that is not a regular file, else the system's reason.
ErrorCode ReadFileTimes(const std::filesystem::path& path, FileTimes& times);

}  // namespace Platform
