#pragma once
// Error numbers in the Windows numbering that callers of the platform layers test,
// the thread's last error, and the system's wording of each number we raise.

#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

using ErrorCode = std::uint32_t;

namespace Error {
inline constexpr ErrorCode Success = 0;
inline constexpr ErrorCode FileNotFound = 2;
inline constexpr ErrorCode PathNotFound = 3;
inline constexpr ErrorCode AccessDenied = 5;
inline constexpr ErrorCode InvalidHandle = 6;
inline constexpr ErrorCode NotEnoughMemory = 8;
inline constexpr ErrorCode InvalidAccess = 12;
inline constexpr ErrorCode InvalidData = 13;
inline constexpr ErrorCode WriteFault = 29;
inline constexpr ErrorCode ReadFault = 30;
inline constexpr ErrorCode SharingViolation = 32;
inline constexpr ErrorCode DiskFull = 112;
inline constexpr ErrorCode InvalidParameter = 87;
inline constexpr ErrorCode Busy = 170;
inline constexpr ErrorCode AlreadyExists = 183;
inline constexpr ErrorCode MoreData = 234;
inline constexpr ErrorCode NoMoreItems = 259;
inline constexpr ErrorCode OperationAborted = 995;
inline constexpr ErrorCode BadDatabase = 1009;
inline constexpr ErrorCode BadKey = 1010;
inline constexpr ErrorCode RegistryIoFailed = 1016;
inline constexpr ErrorCode Timeout = 1460;
}  // namespace Error

// The Windows number that best describes a POSIX errno value.
ErrorCode FromErrno(int errnoValue);

// The calling thread's last error, as platform calls leave it.
ErrorCode GetLastError();
void SetLastError(ErrorCode code);

// The system's text for a code, ending in a line break; nothing when the code is unknown.
std::optional<std::wstring> ErrorMessage(ErrorCode code);

}  // namespace Platform
