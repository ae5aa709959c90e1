#include "platform/event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace Platform {

Event::Event(bool manualReset) : manualReset_(manualReset) {
  fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd_ < 0) fd_ = NoHandle;
}

Event::~Event() {
  if (fd_ != NoHandle) close(fd_);
}

bool Event::Set() {
  if (fd_ == NoHandle) return false;
  std::lock_guard lock(mutex_);
  if (signalled_) return true;
  if (eventfd_write(fd_, 1) != 0) return false;
  signalled_ = true;
  return true;
}

bool Event::Reset() {
  if (fd_ == NoHandle) return false;
  std::lock_guard lock(mutex_);
  if (!signalled_) return true;
  eventfd_t value = 0;
  if (eventfd_read(fd_, &value) != 0) return false;
  signalled_ = false;
  return true;
}

std::uint32_t Event::Wait(std::uint32_t milliseconds) {
  if (fd_ == NoHandle) return Wait::Failed;
  using Clock = std::chrono::steady_clock;
  const bool forever = milliseconds == Wait::Infinite;
  const auto deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
  while (true) {
    int timeout = -1;
    if (!forever) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      timeout = left > 0 ? static_cast<int>(left) : 0;
    }
    pollfd entry{fd_, POLLIN, 0};
    int ready = poll(&entry, 1, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Wait::Failed;
    }
    if (ready > 0) {
      std::lock_guard lock(mutex_);
      if (signalled_) {
        if (!manualReset_) {
          eventfd_t value = 0;
          if (eventfd_read(fd_, &value) != 0) return Wait::Failed;
          signalled_ = false;
        }
        return Wait::Object0;
      }
      // Another waiter took the signal or it was reset meanwhile: keep waiting.
    }
    if (!forever && Clock::now() >= deadline) return Wait::Timeout;
  }
}

}  // namespace Platform
