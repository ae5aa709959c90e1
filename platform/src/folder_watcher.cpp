#include "platform/folder_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace Platform {

FolderWatcher::~FolderWatcher() { Close(); }

void FolderWatcher::Close() {
  if (notify_ >= 0) ::close(notify_);
  if (stop_ >= 0) ::close(stop_);
  notify_ = -1;
  stop_ = -1;
}

ErrorCode FolderWatcher::Open(const std::filesystem::path& folder) {
  Close();
  notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify_ < 0) return FromErrno(errno);
  // Editors either write the file in place (close after write) or write a new one and rename it
  // over the old name (moved to).
  constexpr std::uint32_t kEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR;
  if (inotify_add_watch(notify_, folder.c_str(), kEvents) < 0) {
    const ErrorCode error = FromErrno(errno);
    Close();
    return error;
  }
  stop_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (stop_ < 0) {
    const ErrorCode error = FromErrno(errno);
    Close();
    return error;
  }
  return Error::Success;
}

FolderWatcher::WaitResult FolderWatcher::Wait() {
  if (notify_ < 0 || stop_ < 0) return WaitResult::Stopped;
  std::array<pollfd, 2> waits{pollfd{stop_, POLLIN, 0}, pollfd{notify_, POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(waits.data(), waits.size(), -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return WaitResult::Failed;
    }
    // The stop signal is never read back, so it stays raised for every later Wait.
    if (waits[0].revents != 0) return WaitResult::Stopped;
    if ((waits[1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return WaitResult::Failed;
    if ((waits[1].revents & POLLIN) == 0) continue;
    alignas(inotify_event) std::array<char, 4096> events;
    for (;;) {
      const ssize_t got = ::read(notify_, events.data(), events.size());
      if (got > 0) continue;
      if (got < 0 && errno == EINTR) continue;
      break;
    }
    return WaitResult::Changed;
  }
}

void FolderWatcher::Stop() {
  if (stop_ < 0) return;
  const std::uint64_t one = 1;
  // A full counter still reads as raised.
  [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
}

}  // namespace Platform
