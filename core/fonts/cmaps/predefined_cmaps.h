#pragma once
// The predefined CMaps: CMap files found by name in a list of folders, each parsed once and then
// shared, immutable, by every CMap loaded by that name (usecmap included).
//
// A name from a document selects a file only when it is a plain name (a letter or digit, then
// letters, digits and "._+-", at most 127 bytes, no ".."): anything else is refused before any
// file is touched. Plain names are looked up in an index of the folders' files, never joined into
// a path. Files open without following a symbolic link, must be regular and are size-capped.
// Chains of used CMaps that lead back to a CMap being parsed, or run too deep, end there.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Core {

class FontCMap;

class PredefinedCMaps {
 public:
  static constexpr std::size_t kMaxNameLength = 127;
  static constexpr std::uint64_t kMaxFileSize = std::uint64_t{16} << 20;
  // CMaps parsed inside one another at most (a predefined CMap and the ones it uses).
  static constexpr std::size_t kMaxChain = 8;

  struct Entry {
    std::shared_ptr<const FontCMap> cmap;  // null when refused or not installed
    bool loaded = false;  // the text parsed to its end
  };

  // Searched in order: each folder's files, then those of its sub-folders by name.
  explicit PredefinedCMaps(std::vector<std::filesystem::path> folders);
  PredefinedCMaps(const PredefinedCMaps&) = delete;
  PredefinedCMaps& operator=(const PredefinedCMaps&) = delete;

  // The process-wide store over DefaultFolders.
  static PredefinedCMaps& Instance();
  // "CMap" beside the program, then the system's CMap data (one folder per character collection).
  static std::vector<std::filesystem::path> DefaultFolders();
  static bool IsPlainName(std::string_view name);

  // The parsed CMap of that name; parsed on the first request.
  Entry Find(std::string_view name);
  // The file that holds the CMap of that name; empty when there is none.
  std::filesystem::path Locate(std::string_view name);
  // Every installed name, sorted.
  std::vector<std::string> GetNames();

 private:
  void IndexLocked();
  bool ReadFile(const std::filesystem::path& path, FontCMap& cmap);

  std::vector<std::filesystem::path> folders_;
  // Recursive: a CMap being parsed asks for the CMaps it uses on the same thread.
  std::recursive_mutex lock_;
  bool indexed_ = false;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
  std::map<std::string, Entry, std::less<>> parsed_;
  std::vector<std::string> inProgress_;
};

}  // namespace Core
