#pragma once
// Writing a file others may read: it is the old file or the complete new one, never a mixture.
//  1. Create makes a new file under a unique name in the target's folder (O_EXCL, never through a
//     link); a target that is a link is followed: the file behind it is replaced, the link stays.
//  2. Its mode: the caller's as given (0600 for a private file), else the existing target's, else
//     0666 under the user's umask. A target that exists but is not a file is refused.
//  3. The caller writes through Descriptor(), or by name through TemporaryPath() (never replacing it).
//  4. Commit fsyncs and closes the file (both checked), renames it over the target, then syncs the
//     folder; once renamed the new file is in place, so a failed folder sync is not reported.
//  5. Every failure before the rename, and destruction without Commit (whatever exception unwinds
//     the caller), remove the temporary file; the target stays exactly as it was. Nothing raises.
//  6. A writer holds a lock on its temporary file until the file is renamed or removed; the lock
//     goes with its process. A temporary file of this form (".NAME.<16 hex digits>.tmp") found
//     unlocked in the target's folder, and older than a minute (the time a writer may take to lock
//     the file it just made), was left by a writer that was killed, and Create removes it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/error_code.h"

namespace Platform {

class AtomicFile {
 public:
  // The system calls behind the helper. A test replaces some of them (answering -1 with errno set,
  // as the system does) for as long as a SystemCallsOverride lives; empty members call the system.
  struct SystemCalls {
    std::function<int(const char* path, int flags, unsigned mode)> open = {};
    // fsync, of the written file and of its folder.
    std::function<int(int descriptor)> sync = {};
    std::function<int(const char* from, const char* to)> rename = {};
  };

  // Installs `calls` for the whole process; the set installed before comes back on destruction.
  class SystemCallsOverride {
   public:
    explicit SystemCallsOverride(SystemCalls calls);
    ~SystemCallsOverride();
    SystemCallsOverride(const SystemCallsOverride&) = delete;
    SystemCallsOverride& operator=(const SystemCallsOverride&) = delete;

   private:
    SystemCalls calls_;
    const SystemCalls* previous_;
  };

  AtomicFile() = default;
  // Discards the file unless it was committed.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts the file that is to replace `target`; `mode` as in rule 2. A file already started by this
  // object is discarded first.
  ErrorCode Create(const std::filesystem::path& target, std::optional<unsigned> mode = std::nullopt);

  bool IsOpen() const { return descriptor_ >= 0; }
  // The open temporary file, read and write, at its start after Create; -1 when none is open.
  int Descriptor() const { return descriptor_; }
  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  // The file Commit replaces: the target with its links resolved.
  const std::filesystem::path& TargetPath() const { return target_; }

  // Writes all of `data` at the descriptor's position.
  ErrorCode Write(const void* data, std::size_t size);
  // Whether Commit waits for the file and its folder to reach the disk (rule 4), or only renames:
  // a writer of many files that are made again when lost (a converted site's pages) skips the wait.
  enum class Durability { kSynced, kRenamedOnly };

  // Flushes, closes and renames the file over the target (rule 4); any failure discards it. Results
  // here are Platform error codes, also left as the thread's last error.
  ErrorCode Commit(Durability durability = Durability::kSynced);
  // Closes and removes the temporary file; the target is not touched.
  void Discard();

 private:
  ErrorCode Fail(int errnoValue);

  int descriptor_ = -1;
  // Holds the lock of rule 6, from Create until the file is renamed or removed.
  int lock_ = -1;
  std::filesystem::path temporary_;
  std::filesystem::path target_;
};

// Moves `from` to `to` in one step, replacing what `to` names; through the same system calls.
ErrorCode RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Copies the file `source` over `target` through an AtomicFile: `target` is the old file or a
// whole copy, never a part of one.
ErrorCode CopyFileOver(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace Platform
