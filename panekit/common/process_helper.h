#pragma once
// Opening a process and reading when it was started. A process is held as a pidfd, which stays
// bound to that one process even when its number is reused.

#include <boost/date_time/posix_time/ptime.hpp>

namespace Common {

// Owns one process descriptor; closed on destruction.
class ProcessHandle {
 public:
  ProcessHandle() = default;
  explicit ProcessHandle(int descriptor) : descriptor_(descriptor) {}
  ProcessHandle(ProcessHandle&& other) noexcept : descriptor_(other.Release()) {}
  ProcessHandle& operator=(ProcessHandle&& other) noexcept;
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  ~ProcessHandle();

  int Get() const { return descriptor_; }
  int Release() noexcept;

 private:
  int descriptor_ = -1;
};

class ProcessHelper {
 public:
  // Raises Common::WinException "OpenProcess failed" with the system's error (a process that
  // does not exist gives 87, the invalid-parameter code, as the system does).
  static ProcessHandle OpenProcess(unsigned long desiredAccess, bool inheritHandle, unsigned long processId);
  // When the process was started, in UTC, microsecond resolution. Raises Common::WinException
  // "OpenProcess failed" or "GetProcessTimes failed".
  static boost::posix_time::ptime GetProcessCreationTime(unsigned long processId);
  static boost::posix_time::ptime GetProcessCreationTime(const ProcessHandle& process);
  static boost::posix_time::ptime GetCurrentProcessCreationTime();
};

}  // namespace Common
