#pragma once
// Test helpers: an environment variable set for one scope, and a fresh folder removed afterwards.

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/temp_files.h"
#include "common/text_conversion.h"

namespace KeloTest {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "kelo test ") {
    path_ = std::filesystem::temp_directory_path() / (prefix + Common::WideToUtf8(Common::NewUuidString()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace KeloTest
