#include "common/files/file_tests.h"

#include <filesystem>
#include <stdexcept>

#include "common/caught_exception.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "platform/file_lock.h"
#include "platform/wide_path.h"

namespace Common {

namespace fs = std::filesystem;

bool IsFileWriteLocked(const std::wstring& path) {
  const fs::path file = Platform::ToPath(path);
  if (!fs::exists(file)) return false;
  return Platform::ProbeWriteAccess(file) != Platform::Error::Success;
}

int GetFileUseState(const std::wstring& path) {
  try {
    const fs::path file = Platform::ToPath(path);
    if (!fs::exists(file)) return FileUseState::Missing;
    const Platform::ErrorCode result = Platform::ProbeExclusiveAccess(file);
    // Gone between the two questions: nobody holds it.
    return result == Platform::Error::Success || result == Platform::Error::FileNotFound ? FileUseState::Free
                                                                                         : FileUseState::Locked;
  } catch (...) {
    LogCaught("common/files", "a file's use could not be tested; taken as locked");
    return FileUseState::Locked;
  }
}

int GetFolderWriteState(const std::wstring& folder) {
  try {
    const fs::path where = Platform::ToPath(folder);
    if (!fs::exists(where)) return FileUseState::Missing;
    const fs::path probe = where / Platform::ToPath(NewUuidString());
    fs::create_directories(probe);
    fs::remove(probe);
    return FileUseState::Free;
  } catch (...) {
    LogCaught("common/files", "a folder could not be written to; taken as locked");
    return FileUseState::Locked;
  }
}

bool IsReparsePoint(const std::wstring& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(Platform::ToPath(path), error);
  if (error || status.type() == fs::file_type::not_found) {
    throw std::runtime_error("GetFileAttributes fails use GetLastError");
  }
  return fs::is_symlink(status);
}

void ListFolder(const std::wstring& folder, std::vector<std::wstring>& paths) {
  const fs::path where = Platform::ToPath(folder);
  if (!fs::is_directory(where)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(where))
    paths.push_back(Platform::FromPath(entry.path()));
}

}  // namespace Common
