#include "platform/error_code.h"

#include <cerrno>
#include <unordered_map>

namespace Platform {

namespace {
thread_local ErrorCode lastError = Error::Success;

const std::unordered_map<ErrorCode, const wchar_t*>& MessageTable() {
  static const std::unordered_map<ErrorCode, const wchar_t*> table = {
      {Error::Success, L"The operation completed successfully."},
      {Error::FileNotFound, L"The system cannot find the file specified."},
      {Error::PathNotFound, L"The system cannot find the path specified."},
      {Error::AccessDenied, L"Access is denied."},
      {Error::InvalidHandle, L"The handle is invalid."},
      {Error::NotEnoughMemory, L"Not enough memory resources are available to process this command."},
      {Error::InvalidAccess, L"The access code is invalid."},
      {Error::InvalidData, L"The data is invalid."},
      {Error::WriteFault, L"The system cannot write to the specified device."},
      {Error::ReadFault, L"The system cannot read from the specified device."},
      {Error::InvalidParameter, L"The parameter is incorrect."},
      {Error::DiskFull, L"There is not enough space on the disk."},
      {Error::Busy, L"The requested resource is in use."},
      {Error::AlreadyExists, L"Cannot create a file when that file already exists."},
      {Error::MoreData, L"More data is available."},
      {Error::NoMoreItems, L"No more data is available."},
      {Error::BadDatabase, L"The configuration registry database is corrupt."},
      {Error::BadKey, L"The configuration registry key is invalid."},
      {Error::RegistryIoFailed,
       L"An I/O operation initiated by the registry failed unrecoverably. The registry could not read "
       L"in, or write out, or flush, one of the files that contain the system's image of the registry."},
      {Error::Timeout, L"This operation returned because the timeout period expired."},
  };
  return table;
}
}  // namespace

ErrorCode FromErrno(int errnoValue) {
  switch (errnoValue) {
    case 0: return Error::Success;
    case ENOENT: return Error::FileNotFound;
    case ENOTDIR: return Error::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return Error::AccessDenied;
    case EBADF: return Error::InvalidHandle;
    case ENOMEM: return Error::NotEnoughMemory;
    case EINVAL: return Error::InvalidParameter;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Error::DiskFull;
    case EBUSY: return Error::Busy;
    case EEXIST: return Error::AlreadyExists;
    case ETIMEDOUT: return Error::Timeout;
    case EIO: return Error::WriteFault;
    default: return Error::InvalidParameter;
  }
}

ErrorCode GetLastError() { return lastError; }

void SetLastError(ErrorCode code) { lastError = code; }

std::optional<std::wstring> ErrorMessage(ErrorCode code) {
  const auto& table = MessageTable();
  auto it = table.find(code);
  if (it == table.end()) return std::nullopt;
  return std::wstring(it->second) + L"\n";
}

}  // namespace Platform
