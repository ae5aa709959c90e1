#pragma once
// A handle on a running process by its id that stays bound to that process (a pidfd), so that a
// wait or an end never reaches another process that took the id over.

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/error_code.h"

namespace Platform {

class ProcessHandle {
 public:
  // Null with `error` set when there is no such process or it cannot be reached.
  static std::unique_ptr<ProcessHandle> Open(std::uint32_t processId, ErrorCode& error);
  ~ProcessHandle();
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;

  std::uint32_t ProcessId() const { return pid_; }
  bool HasEnded() const;
  // Whether the process runs the same program file as this one (its /proc/<pid>/exe).
  bool RunsThisProgram() const;
  // Ends the process at once (SIGKILL): Success, or why it could not be done.
  ErrorCode Terminate() const;
  // Asks the process to end (SIGTERM), as the desktop does at log-out: Success, or why not.
  ErrorCode RequestEnd() const;

  // Waits until every process of `handles` has ended or `timeout` has passed; whether all ended.
  static bool WaitAll(std::span<ProcessHandle* const> handles, std::chrono::milliseconds timeout);

 private:
  ProcessHandle(std::uint32_t pid, int fd) : pid_(pid), fd_(fd) {}
  std::uint32_t pid_;
  int fd_;
};

}  // namespace Platform
