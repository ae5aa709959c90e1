#pragma once
// Watches files that the user edits in other programs: a thread of its own wakes whenever a file
// in one folder is written, compares each watched file's size and last-write time (to the
// nanosecond) and identity with what it recorded, and hands every changed file to a callback.
// Watched files outside the folder are compared too, but writing them does not wake the thread.

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/file_times.h"
#include "platform/folder_watcher.h"

namespace Core {

class FileChangeNotifier {
 public:
  // Called after a check that took over at least one change, on the thread that checked.
  using NotifyCallback = std::function<void()>;
  // Called with a changed file and the name it is watched under; true when the change was taken
  // over (the new state is then recorded), false to be offered the same change again.
  using FileCallback = std::function<bool(const std::filesystem::path& path, const std::wstring& name)>;

  // Starts the thread. Raises std::runtime_error "Create directory change notification failed"
  // when the folder cannot be watched.
  FileChangeNotifier(const std::filesystem::path& folder, NotifyCallback notify, FileCallback onFile);
  // Stops the thread and waits for it; a callback running at that moment is finished first.
  ~FileChangeNotifier();
  FileChangeNotifier(const FileChangeNotifier&) = delete;
  FileChangeNotifier& operator=(const FileChangeNotifier&) = delete;

  // Adds a file with the state it has now (none when it does not exist); a path already watched
  // keeps its first name and state.
  void Watch(const std::filesystem::path& path, const std::wstring& name);
  void Unwatch(const std::filesystem::path& path);
  bool IsWatched(const std::filesystem::path& path) const;
  // Checks every watched file now, on the calling thread; true when a change was taken over. The
  // callbacks run without the watch list's lock held, so they may take locks of their own that
  // other threads hold while they call Watch or Unwatch. Never call it while holding a lock that
  // the file callback takes.
  bool CheckChanges();

 private:
  struct Entry {
    std::wstring name;
    std::optional<Platform::FileTimes> seen;  // none: the file did not exist
  };

  void Run();

  mutable std::mutex listLock_;
  std::map<std::filesystem::path, Entry> entries_;
  // One check at a time, so a change is never handed over twice at once.
  std::mutex checkLock_;
  NotifyCallback notify_;
  FileCallback onFile_;
  Platform::FolderWatcher watcher_;
  std::thread thread_;
};

}  // namespace Core
