/*
 * Bounds the process by RLIMIT_AS and by SIGALRM, whose handler writes the message held in a
 * file-level pointer and exits. That pointer is set before the handler is installed and the alarm
 * armed, so the handler finds it in place.
 */
#include "previewers/peekpane/run_limits.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>

namespace Peekpane {

namespace {

const char* timeMessage = "";

void OnAlarm(int) {
  // Only async-signal-safe calls here.
  const ssize_t written = ::write(STDERR_FILENO, timeMessage, std::strlen(timeMessage));
  static_cast<void>(written);
  ::_exit(1);
}

}  // namespace

bool RunLimits::LimitAddressSpace(std::uint64_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
  // Only ever lowered: a tighter limit set by the caller stays.
  const rlim_t wanted = static_cast<rlim_t>(bytes);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= wanted) return true;
  limit.rlim_cur = wanted;
  // The soft limit may not exceed the hard one: with 1 GiB wanted and a hard limit of 512 MiB, 512
  // MiB is set.
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) limit.rlim_cur = limit.rlim_max;
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

void RunLimits::StartTimeLimit(unsigned seconds, const char* message) {
  timeMessage = message;
  struct sigaction action {};
  action.sa_handler = OnAlarm;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  ::alarm(seconds);
}

void RunLimits::StopTimeLimit() { ::alarm(0); }

}  // namespace Peekpane
