#include <filesystem>
#include <fstream>
#include <system_error>

#include "panekit/interfaces/i_storage.h"
#include "platform/wide_path.h"

namespace Panekit {

const std::wstring& IStorageItem::SaveToFile(const std::wstring& path) {
  unsigned char* bytes = Pointer();
  const unsigned int size = Size();
  if (path.empty() || bytes == nullptr || size == 0) return path;
  const std::filesystem::path target = Platform::ToPath(path);
  std::filesystem::path beside = target;
  beside += ".saving";
  {
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(beside, ignored);
      return path;
    }
  }
  std::error_code error;
  std::filesystem::rename(beside, target, error);
  if (error) std::filesystem::remove(beside, error);
  return path;
}

}  // namespace Panekit
