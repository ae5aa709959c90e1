#pragma once
// A fresh, empty folder for one test, removed with everything in it when the object goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace KeloTest {

class ScratchFolder {
 public:
  // A new folder in the test's temporary folder, its name the prefix and the running test's
  // name made unique.
  explicit ScratchFolder(std::string_view prefix = "kelo_");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace KeloTest
