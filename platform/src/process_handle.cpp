#include "platform/process_handle.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

// Through the system calls: the C library's header of this release declares them without C linkage.
int PidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }
int PidfdSendSignal(int fd, int signal) {
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, fd, signal, nullptr, 0));
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace

std::unique_ptr<ProcessHandle> ProcessHandle::Open(std::uint32_t processId, ErrorCode& error) {
  if (processId == 0) {
    error = Error::InvalidParameter;
    return nullptr;
  }
  const int fd = PidfdOpen(static_cast<pid_t>(processId));
  if (fd < 0) {
    error = errno == ESRCH ? Error::InvalidParameter : FromErrno(errno);
    return nullptr;
  }
  error = Error::Success;
  return std::unique_ptr<ProcessHandle>(new ProcessHandle(processId, fd));
}

ProcessHandle::~ProcessHandle() { ::close(fd_); }

bool ProcessHandle::HasEnded() const {
  pollfd entry{fd_, POLLIN, 0};
  return ::poll(&entry, 1, 0) > 0;
}

bool ProcessHandle::RunsThisProgram() const {
  // Read while the handle holds the process: a process that ended meanwhile fails the second test.
  const bool same = SameFile("/proc/" + std::to_string(pid_) + "/exe", "/proc/self/exe");
  return same && !HasEnded();
}

ErrorCode ProcessHandle::Terminate() const {
  if (PidfdSendSignal(fd_, SIGKILL) != 0) return FromErrno(errno);
  return Error::Success;
}

ErrorCode ProcessHandle::RequestEnd() const {
  if (PidfdSendSignal(fd_, SIGTERM) != 0) return FromErrno(errno);
  return Error::Success;
}

bool ProcessHandle::WaitAll(std::span<ProcessHandle* const> handles, std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    std::vector<pollfd> waiting;
    for (const ProcessHandle* handle : handles)
      if (!handle->HasEnded()) waiting.push_back({handle->fd_, POLLIN, 0});
    if (waiting.empty()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    const int rc = ::poll(waiting.data(), waiting.size(), static_cast<int>(std::min<long long>(left, 60000)));
    if (rc < 0 && errno != EINTR) return false;
  }
}

}  // namespace Platform
