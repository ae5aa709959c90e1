#include "panekit/common/process_helper.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cerrno>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "panekit/common/win_exception.h"
#include "platform/error_code.h"

namespace Common {
namespace {

constexpr const char* TimesFunction = "Common::ProcessHelper::GetProcessCreationTime";

[[noreturn]] void TimesFailed(Platform::ErrorCode code) {
  PANEKIT_THROW_WIN(WinException(code), TimesFunction, L"GetProcessTimes failed");
}

// The start of the process in clock ticks after boot: field 22 of /proc/PID/stat, counted after
// the command name, which may itself hold spaces and parentheses.
std::optional<unsigned long long> StartTicks(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int index = 3; index < 22; ++index)
    if (!(fields >> field)) return std::nullopt;
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return std::nullopt;
  return ticks;
}

std::optional<long long> BootTime() {
  std::ifstream in("/proc/stat");
  std::string key;
  long long value = 0;
  while (in >> key) {
    if (key == "btime" && in >> value) return value;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return std::nullopt;
}

boost::posix_time::ptime CreationTime(long pid) {
  const auto ticks = StartTicks(pid);
  const auto boot = BootTime();
  const long perSecond = sysconf(_SC_CLK_TCK);
  if (!ticks || !boot || perSecond <= 0) TimesFailed(Platform::Error::InvalidHandle);
  const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
  return epoch + boost::posix_time::seconds(*boot + static_cast<long long>(*ticks / perSecond)) +
         boost::posix_time::microseconds(static_cast<long long>(*ticks % perSecond) * 1000000 / perSecond);
}

// The process number a pidfd refers to, from its fdinfo.
long PidOf(const ProcessHandle& process) {
  std::ifstream in("/proc/self/fdinfo/" + std::to_string(process.Get()));
  std::string key;
  while (in >> key) {
    long pid = 0;
    if (key == "Pid:" && in >> pid && pid > 0) return pid;
  }
  return -1;
}

}  // namespace

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = other.Release();
  }
  return *this;
}

ProcessHandle::~ProcessHandle() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

int ProcessHandle::Release() noexcept {
  const int descriptor = descriptor_;
  descriptor_ = -1;
  return descriptor;
}

ProcessHandle ProcessHelper::OpenProcess(unsigned long, bool inheritHandle, unsigned long processId) {
  const long descriptor = processId == 0 ? -1 : syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0);
  if (descriptor < 0) {
    // No such process is the system's invalid parameter.
    const Platform::ErrorCode code =
        processId == 0 || errno == ESRCH ? Platform::Error::InvalidParameter : Platform::FromErrno(errno);
    PANEKIT_THROW_WIN(WinException(code), "Common::ProcessHelper::OpenProcess", L"OpenProcess failed");
  }
  if (!inheritHandle) fcntl(static_cast<int>(descriptor), F_SETFD, FD_CLOEXEC);
  return ProcessHandle(static_cast<int>(descriptor));
}

boost::posix_time::ptime ProcessHelper::GetProcessCreationTime(unsigned long processId) {
  const ProcessHandle process = OpenProcess(1024, false, processId);
  return GetProcessCreationTime(process);
}

boost::posix_time::ptime ProcessHelper::GetProcessCreationTime(const ProcessHandle& process) {
  const long pid = PidOf(process);
  if (pid <= 0) TimesFailed(Platform::Error::InvalidHandle);
  return CreationTime(pid);
}

boost::posix_time::ptime ProcessHelper::GetCurrentProcessCreationTime() { return CreationTime(::getpid()); }

}  // namespace Common
