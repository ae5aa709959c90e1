#pragma once
// The most recently used files, newest first, kept in the application profile under
// "Recent File List" as the string values "File1" to "FileN". Settings failures are never shown:
// a missing or unreadable entry is skipped, a refused write dropped.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace App {

class RecentFileList {
 public:
  static constexpr wchar_t kSection[] = L"Recent File List";

  explicit RecentFileList(std::size_t size) : size_(size) {}

  void Load();
  void Save() const;

  // Puts `path` first, removing an earlier entry of the same path and the oldest beyond the size.
  void Add(const std::filesystem::path& path);
  void Remove(std::size_t index);
  const std::vector<std::wstring>& Entries() const { return entries_; }
  std::size_t Size() const { return size_; }

 private:
  std::size_t size_;
  std::vector<std::wstring> entries_;
};

}  // namespace App
