#pragma once
// The last viewed page of a document, kept in "<key>_opt" in the thumbnails folder (the key of
// thumbnail_key.h). Written whole through the atomic-file helper, so a reader never sees half.

#include <filesystem>
#include <optional>
#include <string>

namespace Documents {

class ViewStateFile {
 public:
  explicit ViewStateFile(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The file of a document path; empty for an empty path.
  std::filesystem::path FileFor(const std::wstring& documentPath) const;
  // The 1-based page stored for the path; nothing when the file is missing, unreadable, empty or 0.
  std::optional<int> Read(const std::wstring& documentPath) const;
  // False when the file could not be written; the old one then stays.
  bool Write(const std::wstring& documentPath, int page) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace Documents
