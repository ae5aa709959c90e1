#include "core/document/files/file_change_notifier.h"
#include "core/objects/base/caught_exception.h"

#include <stdexcept>
#include <vector>

namespace Core {

namespace {

std::optional<Platform::FileTimes> StateOf(const std::filesystem::path& path) {
  Platform::FileTimes times;
  if (Platform::ReadFileTimes(path, times) != Platform::Error::Success) return std::nullopt;
  return times;
}

}  // namespace

FileChangeNotifier::FileChangeNotifier(const std::filesystem::path& folder, NotifyCallback notify, FileCallback onFile)
    : notify_(std::move(notify)), onFile_(std::move(onFile)) {
  if (watcher_.Open(folder) != Platform::Error::Success)
    throw std::runtime_error("Create directory change notification failed");
  thread_ = std::thread([this] { Run(); });
}

FileChangeNotifier::~FileChangeNotifier() {
  watcher_.Stop();
  if (thread_.joinable()) thread_.join();
}

void FileChangeNotifier::Watch(const std::filesystem::path& path, const std::wstring& name) {
  std::optional<Platform::FileTimes> seen = StateOf(path);
  std::lock_guard lock(listLock_);
  entries_.try_emplace(path, Entry{name, seen});
}

void FileChangeNotifier::Unwatch(const std::filesystem::path& path) {
  std::lock_guard lock(listLock_);
  entries_.erase(path);
}

bool FileChangeNotifier::IsWatched(const std::filesystem::path& path) const {
  std::lock_guard lock(listLock_);
  return entries_.contains(path);
}

bool FileChangeNotifier::CheckChanges() {
  std::lock_guard check(checkLock_);
  struct Change {
    std::filesystem::path path;
    std::wstring name;
    Platform::FileTimes now;
  };
  std::vector<Change> changes;
  {
    std::lock_guard lock(listLock_);
    for (const auto& [path, entry] : entries_) {
      // A file that is gone is not a change; one that comes back with another state is.
      const std::optional<Platform::FileTimes> now = StateOf(path);
      if (now && (!entry.seen || !entry.seen->SameContentStamp(*now))) changes.push_back({path, entry.name, *now});
    }
  }
  bool changed = false;
  for (const Change& change : changes) {
    bool taken = false;
    try {
      taken = onFile_ && onFile_(change.path, change.name);
    } catch (...) {
      // The entry stays as it was and the change is offered again at the next check.
      LogCaught("core/document", "a listener failed to take a changed file; offered again at the next check");
      taken = false;
    }
    if (!taken) continue;
    changed = true;
    std::lock_guard lock(listLock_);
    // Unwatched (or watched anew) meanwhile: that newer entry keeps its own state.
    const auto found = entries_.find(change.path);
    if (found != entries_.end() && found->second.name == change.name) found->second.seen = change.now;
  }
  return changed;
}

void FileChangeNotifier::Run() {
  while (watcher_.Wait() == Platform::FolderWatcher::WaitResult::Changed) {
    try {
      if (CheckChanges() && notify_) notify_();
    } catch (...) {
      // A listener's failure must not end the watching.
      LogCaught("core/document", "a listener of changed files failed; the watching goes on");
    }
  }
}

}  // namespace Core
