#include "platform/file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

namespace {

struct flock WholeFile(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  lock.l_pid = 0;  // must be 0 for open-file-description locks
  return lock;
}

int OpenFile(const std::filesystem::path& path, int flags) {
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

// Whether another open file description holds a lock that conflicts with one of `type`.
ErrorCode TestConflict(int descriptor, short type) {
  struct flock lock = WholeFile(type);
  if (::fcntl(descriptor, F_OFD_GETLK, &lock) != 0) return FromErrno(errno);
  return lock.l_type == F_UNLCK ? Error::Success : Error::SharingViolation;
}

ErrorCode Probe(const std::filesystem::path& path, int flags, short conflictingWith) {
  const int descriptor = OpenFile(path, flags);
  if (descriptor < 0) return FromErrno(errno);
  const ErrorCode result = TestConflict(descriptor, conflictingWith);
  ::close(descriptor);
  return result;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Acquire(const std::filesystem::path& path, Kind kind, ErrorCode& error) {
  const bool exclusive = kind == Kind::Exclusive;
  const int descriptor = OpenFile(path, exclusive ? O_RDWR : O_RDONLY);
  if (descriptor < 0) {
    error = FromErrno(errno);
    return nullptr;
  }
  struct flock lock = WholeFile(exclusive ? F_WRLCK : F_RDLCK);
  if (::fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
    error = (errno == EAGAIN || errno == EACCES) ? Error::SharingViolation : FromErrno(errno);
    ::close(descriptor);
    return nullptr;
  }
  error = Error::Success;
  return std::unique_ptr<FileLock>(new FileLock(descriptor));
}

FileLock::~FileLock() { ::close(descriptor_); }

ErrorCode CreateEmptyFile(const std::filesystem::path& path) {
  const int descriptor = OpenFile(path, O_WRONLY | O_CREAT);
  if (descriptor < 0) return FromErrno(errno);
  // Emptied only when nobody holds it: a held file keeps its content.
  ErrorCode result = TestConflict(descriptor, F_WRLCK);
  if (result == Error::Success && ::ftruncate(descriptor, 0) != 0) result = FromErrno(errno);
  ::close(descriptor);
  return result;
}

ErrorCode ProbeWriteAccess(const std::filesystem::path& path) { return Probe(path, O_WRONLY, F_RDLCK); }

ErrorCode ProbeExclusiveAccess(const std::filesystem::path& path) { return Probe(path, O_RDWR, F_WRLCK); }

}  // namespace Platform
