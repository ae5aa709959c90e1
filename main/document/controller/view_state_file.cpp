#include "main/document/controller/view_state_file.h"

#include <fstream>

#include "main/document/controller/thumbnail_key.h"
#include "platform/atomic_file.h"

namespace Documents {

std::filesystem::path ViewStateFile::FileFor(const std::wstring& documentPath) const {
  if (documentPath.empty()) return {};
  return folder_ / (std::to_string(ThumbnailKey(documentPath)) + "_opt");
}

std::optional<int> ViewStateFile::Read(const std::wstring& documentPath) const {
  const auto file = FileFor(documentPath);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file);
  unsigned long page = 0;
  if (!in || !(in >> page) || page == 0 || page > 0x7FFFFFFFul) return std::nullopt;
  return static_cast<int>(page);
}

bool ViewStateFile::Write(const std::wstring& documentPath, int page) const {
  const auto file = FileFor(documentPath);
  if (file.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  Platform::AtomicFile out;
  if (out.Create(file)) return false;
  const std::string text = std::to_string(page);
  if (out.Write(text.data(), text.size())) return false;
  return !out.Commit();
}

}  // namespace Documents
