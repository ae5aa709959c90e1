#pragma once
// Wakes a waiting thread when a file in one folder (not its sub-folders) has been written and
// closed, or saved anew by being renamed into the folder, over inotify; Stop wakes it for good.

#include <filesystem>

#include "platform/error_code.h"

namespace Platform {

class FolderWatcher {
 public:
  enum class WaitResult { Changed, Stopped, Failed };

  FolderWatcher() = default;
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // Starts watching `folder`; a watcher already open is closed first. The system's reason on failure.
  ErrorCode Open(const std::filesystem::path& folder);
  bool IsOpen() const { return notify_ >= 0; }

  // Blocks until a file in the folder was written (every event waiting is taken at once, so a
  // burst of writes wakes the caller once) or Stop was called. Stopped also before any Open;
  // Failed when the wait itself fails.
  WaitResult Wait();
  // Safe from any thread, also before Wait: every Wait from then on answers Stopped at once.
  void Stop();

 private:
  void Close();

  int notify_ = -1;
  int stop_ = -1;
};

}  // namespace Platform
