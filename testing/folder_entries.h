#pragma once
// What a folder holds and what mode a file has, for tests that check that a failure left nothing
// behind and changed nothing. Header-only, for the tests of every library.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace KeloTest {

// The names of the folder's entries, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The permission bits of the file (a link is followed); 0 when there is no such file.
inline unsigned FileMode(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0;
}

}  // namespace KeloTest
