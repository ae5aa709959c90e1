#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>
#include <system_error>
#include <vector>

namespace Platform {

namespace {
namespace fs = std::filesystem;

// Attempts at a free temporary name before giving up.
constexpr int kNameAttempts = 16;
// The part of the target's name kept in the temporary name, so that names stay within NAME_MAX.
constexpr std::size_t kNameKept = 96;

// Constant-initialised: no start-up order to depend on.
std::atomic<const AtomicFile::SystemCalls*> installedCalls{nullptr};

int OpenFile(const char* path, int flags, unsigned mode) {
  const AtomicFile::SystemCalls* calls = installedCalls.load();
  if (calls && calls->open) return calls->open(path, flags, mode);
  return ::open(path, flags, static_cast<mode_t>(mode));
}

int SyncFile(int descriptor) {
  const AtomicFile::SystemCalls* calls = installedCalls.load();
  if (calls && calls->sync) return calls->sync(descriptor);
  return ::fsync(descriptor);
}

int RenamePath(const char* from, const char* to) {
  const AtomicFile::SystemCalls* calls = installedCalls.load();
  if (calls && calls->rename) return calls->rename(from, to);
  return ::rename(from, to);
}

ErrorCode Report(ErrorCode code) {
  SetLastError(code);
  return code;
}

fs::path TemporaryName(const fs::path& target, std::random_device& random) {
  std::string name = target.filename().string().substr(0, kNameKept);
  char tag[24];
  const unsigned long long value = (static_cast<unsigned long long>(random()) << 32) ^ random();
  std::snprintf(tag, sizeof tag, ".%016llx.tmp", value);
  return target.parent_path() / ("." + name + tag);
}

// ".NAME.<16 hex digits>.tmp", as TemporaryName makes them.
bool IsTemporaryName(const std::string& name) {
  constexpr std::size_t kTagLength = 1 + 16 + 4;  // ".<hex>.tmp"
  if (name.size() < 1 + kTagLength + 1 || name.front() != '.') return false;
  const std::size_t tag = name.size() - kTagLength;
  if (name[tag] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  for (std::size_t i = tag + 1; i < tag + 17; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::isupper(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

// A writer takes its lock just after creating the file; a file younger than this may be one whose
// writer has not locked it yet.
constexpr std::time_t kLockingGraceSeconds = 60;

// Removes the temporary files in `folder` whose writers are gone: a live writer holds its file's
// lock, so one that can be locked here (and is past the grace) has none. Files this process cannot
// open are left alone.
void RemoveStaleTemporaries(const fs::path& folder, const fs::path& own) {
  const std::time_t now = std::time(nullptr);
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path path = entry->path();
    if (path == own || !IsTemporaryName(path.filename().string())) continue;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat opened {};
    struct stat named {};
    // Still the same file under that name once locked: it is unlinked, not some newcomer.
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_mtime <= now - kLockingGraceSeconds &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
      ::unlink(path.c_str());
    ::close(descriptor);
  }
}

// The rename survives a crash only once the folder's entry is on the disk too.
void SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  SyncFile(descriptor);
  ::close(descriptor);
}
}  // namespace

AtomicFile::SystemCallsOverride::SystemCallsOverride(SystemCalls calls)
    : calls_(std::move(calls)), previous_(installedCalls.exchange(&calls_)) {}

AtomicFile::SystemCallsOverride::~SystemCallsOverride() { installedCalls.store(previous_); }

AtomicFile::~AtomicFile() { Discard(); }

ErrorCode AtomicFile::Fail(int errnoValue) {
  Discard();
  return Report(FromErrno(errnoValue));
}

ErrorCode AtomicFile::Create(const fs::path& target, std::optional<unsigned> mode) {
  Discard();
  if (target.empty() || !target.has_filename()) return Report(Error::InvalidParameter);
  // A link names the file to replace; the link itself stays.
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(target, error);
  if (error) resolved = fs::absolute(target, error);
  if (error) resolved = target;

  struct stat existing {};
  const bool exists = ::stat(resolved.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return Report(Error::AccessDenied);
  std::optional<unsigned> finalMode = mode;
  if (!finalMode && exists) finalMode = static_cast<unsigned>(existing.st_mode & 07777);

  std::random_device random;
  int descriptor = -1;
  fs::path temporary;
  for (int attempt = 0; attempt < kNameAttempts && descriptor < 0; ++attempt) {
    temporary = TemporaryName(resolved, random);
    // A mode fixed below starts private; a new file's mode is the umask's business.
    descriptor =
        OpenFile(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, finalMode ? 0600u : 0666u);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) return Report(FromErrno(errno));
  descriptor_ = descriptor;
  temporary_ = std::move(temporary);
  target_ = std::move(resolved);
  // A lock of its own, so that closing the written file before the rename does not give it up.
  lock_ = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) return Fail(errno);
  if (finalMode && ::fchmod(descriptor_, static_cast<mode_t>(*finalMode)) != 0) return Fail(errno);
  RemoveStaleTemporaries(temporary_.parent_path(), temporary_);
  return Report(Error::Success);
}

ErrorCode AtomicFile::Write(const void* data, std::size_t size) {
  if (descriptor_ < 0) return Report(Error::InvalidHandle);
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(descriptor_, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Report(FromErrno(errno));
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return Report(Error::Success);
}

ErrorCode AtomicFile::Commit(Durability durability) {
  if (descriptor_ < 0) return Report(Error::InvalidHandle);
  const bool synced = durability == Durability::kSynced;
  if (synced && SyncFile(descriptor_) != 0) return Fail(errno);
  const int descriptor = descriptor_;
  descriptor_ = -1;
  // The descriptor is gone whatever close answers; EINTR does not mean the data was lost.
  if (::close(descriptor) != 0 && errno != EINTR) return Fail(errno);
  if (RenamePath(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
  temporary_.clear();
  ::close(lock_);
  lock_ = -1;
  if (synced) SyncFolder(target_.parent_path());
  return Report(Error::Success);
}

void AtomicFile::Discard() {
  const int saved = errno;
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
  errno = saved;
}

ErrorCode RenameFile(const fs::path& from, const fs::path& to) {
  if (RenamePath(from.c_str(), to.c_str()) != 0) return Report(FromErrno(errno));
  return Report(Error::Success);
}

ErrorCode CopyFileOver(const fs::path& source, const fs::path& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Report(FromErrno(errno));
  AtomicFile file;
  ErrorCode result = file.Create(target);
  std::vector<unsigned char> buffer(std::size_t{1} << 16);
  while (result == Error::Success) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) result = Report(FromErrno(errno));
    if (got <= 0) break;
    result = file.Write(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(in);
  return result == Error::Success ? file.Commit() : Report(result);
}

}  // namespace Platform
