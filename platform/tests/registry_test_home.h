#pragma once
// A fresh, empty settings store folder for one test: KELO_PDF_HOME points at a new temporary
// folder for the test's lifetime.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace KeloTest {

class TempStoreHome {
 public:
  TempStoreHome() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelo-settings-XXXXXX";
    if (!mkdtemp(pattern.data()))
      throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
    folder_ = pattern;
    setenv("KELO_PDF_HOME", folder_.c_str(), 1);
  }
  ~TempStoreHome() {
    unsetenv("KELO_PDF_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempStoreHome(const TempStoreHome&) = delete;
  TempStoreHome& operator=(const TempStoreHome&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace KeloTest
