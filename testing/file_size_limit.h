#pragma once
// Makes every write that would grow a file past `bytes` fail (EFBIG) for as long as the object
// lives: a disk that fills up part-way through a save, whatever writes the file. Process-wide;
// SIGXFSZ is ignored meanwhile so that the write reports the error instead of ending the process.
// Header-only, so that the tests of libraries below the core can use it without linking it.

#include <sys/resource.h>

#include <csignal>

namespace KeloTest {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace KeloTest
