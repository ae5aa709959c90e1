#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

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
  if (finalMode && ::fchmod(descriptor_, static_cast<mode_t>(*finalMode)) != 0) return Fail(errno);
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

ErrorCode AtomicFile::Commit() {
  if (descriptor_ < 0) return Report(Error::InvalidHandle);
  if (SyncFile(descriptor_) != 0) return Fail(errno);
  const int descriptor = descriptor_;
  descriptor_ = -1;
  // The descriptor is gone whatever close answers; EINTR does not mean the data was lost.
  if (::close(descriptor) != 0 && errno != EINTR) return Fail(errno);
  if (RenamePath(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
  temporary_.clear();
  SyncFolder(target_.parent_path());
  return Report(Error::Success);
}

void AtomicFile::Discard() {
  const int saved = errno;
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  errno = saved;
}

ErrorCode RenameFile(const fs::path& from, const fs::path& to) {
  if (RenamePath(from.c_str(), to.c_str()) != 0) return Report(FromErrno(errno));
  return Report(Error::Success);
}

}  // namespace Platform
