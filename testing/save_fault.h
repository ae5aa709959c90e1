#pragma once
// Makes every save through the atomic-write helper fail at one step for as long as the object
// lives: the write (files may not grow past a few bytes, as on a full disk), the flush to the disk
// or the rename over the target (the helper's system calls answer an error). Header-only, for the
// tests of every library that saves files.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/atomic_file.h"
#include "testing/file_size_limit.h"

namespace KeloTest {

class SaveFault {
 public:
  enum Step { Write, Flush, Rename };
  static constexpr const char* kStepNames[] = {"write", "flush", "rename"};
  // Smaller than any file a save writes.
  static constexpr rlim_t kFileSizeLimit = 64;

  explicit SaveFault(Step step) {
    using Calls = Platform::AtomicFile::SystemCalls;
    switch (step) {
      case Write: limit_.emplace(kFileSizeLimit); break;
      case Flush:
        calls_.emplace(Calls{.sync = [](int descriptor) { return IsFolder(descriptor) ? 0 : Fail(EIO); }});
        break;
      case Rename: calls_.emplace(Calls{.rename = [](const char*, const char*) { return Fail(EACCES); }}); break;
    }
  }

 private:
  static int Fail(int error) {
    errno = error;
    return -1;
  }
  static bool IsFolder(int descriptor) {
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode);
  }

  std::optional<FileSizeLimit> limit_;
  std::optional<Platform::AtomicFile::SystemCallsOverride> calls_;
};

}  // namespace KeloTest
