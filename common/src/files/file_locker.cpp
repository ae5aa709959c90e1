#include "common/files/file_locker.h"

#include "common/text_conversion.h"
#include "platform/file_lock.h"
#include "platform/wide_path.h"

namespace Common {

FileLocker::FileLocker() = default;

FileLocker::~FileLocker() { locks_.clear(); }

bool FileLocker::Lock(const std::wstring& path) {
  if (locks_.contains(path)) {
    std::error_code error;
    if (std::filesystem::exists(Platform::ToPath(path), error)) return true;
    // The held file is gone (removed by a process that ignores the locks): hold the new one.
    locks_.erase(path);
  }
  Platform::ErrorCode error = Platform::Error::Success;
  std::shared_ptr<Platform::FileLock> lock =
      Platform::FileLock::Acquire(Platform::ToPath(path), Platform::FileLock::Kind::Shared, error);
  if (!lock) return false;
  locks_.emplace(path, std::move(lock));
  return true;
}

bool FileLocker::LockForWriting(const std::wstring& path) {
  Platform::CreateEmptyFile(Platform::ToPath(path));
  return Lock(path);
}

bool FileLocker::Unlock(const std::wstring& path) { return locks_.erase(path) > 0; }

}  // namespace Common
