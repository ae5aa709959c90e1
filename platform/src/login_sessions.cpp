#include "platform/login_sessions.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "systemd_library.h"

namespace Platform {

namespace {

sd_login_monitor* Monitor(void* monitor) { return static_cast<sd_login_monitor*>(monitor); }

}  // namespace

LoginSessions::LoginSessions() {
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) throw std::runtime_error(std::string("no wake-up descriptor: ") + std::strerror(errno));
  sd_login_monitor* monitor = nullptr;
  // No login manager: no monitor, and Wait ends only on Wake.
  if (Systemd().sd_login_monitor_new("session", &monitor) >= 0) monitor_ = monitor;
}

LoginSessions::~LoginSessions() {
  if (monitor_ != nullptr) Systemd().sd_login_monitor_unref(Monitor(monitor_));
  ::close(wakeFd_);
}

std::map<std::uint32_t, std::string> LoginSessions::List() const {
  char** names = nullptr;
  const int count = Systemd().sd_get_sessions(&names);
  // A machine that never ran a login manager has no session folder at all.
  if (count == -ENOENT) return {};
  if (count < 0) throw std::runtime_error(std::string("the login sessions cannot be listed: ") + std::strerror(-count));
  std::map<std::uint32_t, std::string> sessions;
  for (int i = 0; i < count; ++i) {
    const char* name = names[i];
    std::uint32_t id = 0;
    const char* end = name + std::strlen(name);
    const auto [last, error] = std::from_chars(name, end, id);
    if (error == std::errc() && last == end) {
      char* state = nullptr;
      // A session that ended since the listing reports no state and is left out.
      if (Systemd().sd_session_get_state(name, &state) >= 0 && state != nullptr) sessions[id] = state;
      std::free(state);
    }
    std::free(names[i]);
  }
  std::free(names);
  return sessions;
}

bool LoginSessions::Wait() {
  for (;;) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {-1, 0, 0}};
    nfds_t count = 1;
    if (monitor_ != nullptr) {
      fds[1].fd = Systemd().sd_login_monitor_get_fd(Monitor(monitor_));
      fds[1].events = static_cast<short>(Systemd().sd_login_monitor_get_events(Monitor(monitor_)));
      count = 2;
    }
    if (::poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("waiting for the login manager failed: ") + std::strerror(errno));
    }
    if (fds[0].revents != 0) return false;
    if (count == 2 && fds[1].revents != 0) {
      Systemd().sd_login_monitor_flush(Monitor(monitor_));
      return true;
    }
  }
}

void LoginSessions::Wake() {
  const std::uint64_t one = 1;
  // A full counter is already readable, which is all a waiter looks at.
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

}  // namespace Platform
