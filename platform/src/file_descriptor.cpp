#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/error_code.h"

namespace Platform {

namespace {

bool Fail() {
  SetLastError(FromErrno(errno));
  return false;
}

int OpenFlags(FileDescriptor::OpenKind kind) {
  switch (kind) {
    case FileDescriptor::OpenKind::ReadOnly: return O_RDONLY;
    case FileDescriptor::OpenKind::ReadWrite: return O_RDWR | O_CREAT;
    case FileDescriptor::OpenKind::CreateEmpty: return O_RDWR | O_CREAT | O_TRUNC;
    case FileDescriptor::OpenKind::CreateNew: return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    // Non-blocking, so that a pipe put in the file's place cannot hold the open.
    case FileDescriptor::OpenKind::ReadRegular: return O_RDONLY | O_NOFOLLOW | O_NONBLOCK;
  }
  return O_RDONLY;
}

}  // namespace

FileDescriptor::~FileDescriptor() { Close(); }

bool FileDescriptor::Open(const std::filesystem::path& path, OpenKind kind, bool ownerOnly, std::error_code& why) {
  Close();
  why.clear();
  const int flags = OpenFlags(kind);
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(ownerOnly ? 0600 : 0666));
  if (fd < 0) {
    why = std::error_code(errno, std::generic_category());
    return Fail();
  }
  struct stat info {};
  const bool statFailed = ::fstat(fd, &info) != 0;
  const bool refused = kind == OpenKind::ReadRegular ? !S_ISREG(info.st_mode) : S_ISDIR(info.st_mode);
  if (statFailed || refused) {
    why = statFailed              ? std::error_code(errno, std::generic_category())
          : S_ISDIR(info.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                  : std::make_error_code(std::errc::invalid_argument);
    SetLastError(Error::AccessDenied);
    ::close(fd);
    return false;
  }
  if (flags & O_NONBLOCK) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  writable_ = (flags & O_ACCMODE) != O_RDONLY;
  syncOnClose_ = true;
  return true;
}

bool FileDescriptor::Duplicate(int descriptor) {
  Close();
  const int flags = descriptor < 0 ? -1 : ::fcntl(descriptor, F_GETFL);
  const int fd = flags < 0 ? -1 : ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    SetLastError(Error::InvalidHandle);
    return false;
  }
  fd_ = fd;
  writable_ = (flags & O_ACCMODE) != O_RDONLY;
  // The owner of the descriptor flushes the file once it is complete (an atomic write's commit):
  // a flush here as well would wait for the disk twice.
  syncOnClose_ = false;
  return true;
}

void FileDescriptor::Close() {
  if (fd_ < 0) return;
  // Only what this descriptor wrote needs flushing: a file opened writable and only read (a
  // check that it may be written) waits for no disk.
  if (writable_ && syncOnClose_ && unsynced_) ::fsync(fd_);
  ::close(fd_);
  fd_ = -1;
  writable_ = false;
  unsynced_ = false;
  behindFrom_ = behindTo_ = 0;
}

bool FileDescriptor::ReadAt(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) const {
  count = 0;
  if (fd_ < 0) {
    SetLastError(Error::InvalidHandle);
    return false;
  }
  auto* out = static_cast<unsigned char*>(buffer);
  while (count < length) {
    const ssize_t n = ::pread(fd_, out + count, length - count, static_cast<off_t>(offset + count));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail();
    }
    if (n == 0) break;
    count += static_cast<std::size_t>(n);
  }
  return true;
}

bool FileDescriptor::WriteAt(const void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) {
  count = 0;
  if (fd_ < 0) {
    SetLastError(Error::InvalidHandle);
    return false;
  }
  const auto* in = static_cast<const unsigned char*>(buffer);
  while (count < length) {
    const ssize_t n = ::pwrite(fd_, in + count, length - count, static_cast<off_t>(offset + count));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail();
    }
    count += static_cast<std::size_t>(n);
    unsynced_ = true;
  }
  WroteBehind(offset, count);
  return true;
}

void FileDescriptor::WroteBehind(std::uint64_t offset, std::size_t count) {
  if (count == 0) return;
  const std::uint64_t end = offset + count;
  if (behindTo_ == behindFrom_) {
    behindFrom_ = offset;
    behindTo_ = end;
  } else {
    behindFrom_ = std::min(behindFrom_, offset);
    behindTo_ = std::max(behindTo_, end);
  }
  if (behindTo_ - behindFrom_ < kWriteBehindBytes) return;
  // Only a start: the call does not wait for the disk, and a failure here is the flush's to report.
  ::sync_file_range(fd_, static_cast<off_t>(behindFrom_), static_cast<off_t>(behindTo_ - behindFrom_),
                    SYNC_FILE_RANGE_WRITE);
  behindFrom_ = behindTo_ = 0;
}

bool FileDescriptor::Sync() {
  if (fd_ < 0) {
    SetLastError(Error::InvalidHandle);
    return false;
  }
  if (::fsync(fd_) != 0) return Fail();
  unsynced_ = false;
  behindFrom_ = behindTo_ = 0;
  return true;
}

bool FileDescriptor::Truncate(std::uint64_t size) {
  if (fd_ < 0) {
    SetLastError(Error::InvalidHandle);
    return false;
  }
  while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return Fail();
  }
  unsynced_ = true;
  return true;
}

std::uint64_t FileDescriptor::Size() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

void FileDescriptor::Swap(FileDescriptor& other) noexcept {
  std::swap(fd_, other.fd_);
  std::swap(writable_, other.writable_);
  std::swap(syncOnClose_, other.syncOnClose_);
  std::swap(unsynced_, other.unsynced_);
  std::swap(behindFrom_, other.behindFrom_);
  std::swap(behindTo_, other.behindTo_);
}

}  // namespace Platform
