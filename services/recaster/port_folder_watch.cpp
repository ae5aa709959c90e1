#include "services/recaster/port_folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace Recaster {

namespace {

constexpr std::size_t kEventBuffer = 16 * 1024;
// The port folder and the two above it.
constexpr std::size_t kLevels = 3;

}  // namespace

PortFolderWatch::PortFolderWatch(std::filesystem::path portFolder) : watches_(kLevels, -1) {
  folders_ = {portFolder.parent_path().parent_path(), portFolder.parent_path(), portFolder};
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  WatchFrom(0);
}

PortFolderWatch::~PortFolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool PortFolderWatch::Watching() const {
  return std::any_of(watches_.begin(), watches_.end(), [](int watch) { return watch >= 0; });
}

std::size_t PortFolderWatch::FirstUnwatched() const {
  return static_cast<std::size_t>(std::find(watches_.begin(), watches_.end(), -1) - watches_.begin());
}

void PortFolderWatch::WatchFrom(std::size_t level) {
  retrying_ = false;
  for (; level < kLevels; ++level) {
    if (watches_[level] >= 0) continue;
    // Each folder before the one below it, so that a folder made between the two is still seen.
    const std::uint32_t mask = level + 1 < kLevels ? IN_CREATE | IN_MOVED_TO | IN_ONLYDIR : IN_MOVED_TO | IN_ONLYDIR;
    watches_[level] = ::inotify_add_watch(fd_, folders_[level].c_str(), mask);
    if (watches_[level] < 0) {
      // A missing folder is waited for through the watch above it; any other failure (a folder
      // not yet open to this user) only by trying again.
      retrying_ = errno != ENOENT && errno != ENOTDIR;
      return;
    }
    if (level + 1 == kLevels) {
      // What was moved in before the watch came is seen now.
      std::error_code error;
      for (std::filesystem::directory_iterator entry(folders_[level], error), end; !error && entry != end;
           entry.increment(error)) {
        found_.push_back(entry->path().filename().string());
      }
    }
  }
}

std::vector<std::string> PortFolderWatch::TakeArrived() {
  std::vector<std::string> arrived;
  if (fd_ < 0) return arrived;
  if (const std::size_t level = FirstUnwatched(); level < kLevels && (level == 0 || retrying_)) WatchFrom(level);
  alignas(inotify_event) char buffer[kEventBuffer];
  for (;;) {
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    for (std::size_t at = 0; at < static_cast<std::size_t>(count);) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += sizeof(inotify_event) + event->len;
      const std::string name = event->len > 0 ? std::string(event->name) : std::string();
      const auto level =
          static_cast<std::size_t>(std::find(watches_.begin(), watches_.end(), event->wd) - watches_.begin());
      if (level == kLevels) continue;
      if ((event->mask & IN_IGNORED) != 0) {
        watches_[level] = -1;  // the folder went; it is watched again once it comes back
      } else if (level + 1 == kLevels) {
        arrived.push_back(name);
      } else if (watches_[level + 1] < 0 && name == folders_[level + 1].filename().string()) {
        WatchFrom(level + 1);
        if (watches_[kLevels - 1] >= 0) folderCame_ = true;
      }
    }
  }
  arrived.insert(arrived.end(), found_.begin(), found_.end());
  found_.clear();
  return arrived;
}

}  // namespace Recaster
