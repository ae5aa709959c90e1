#include "core/objects/base/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/error_code.h"

namespace Core {

namespace {
namespace fs = std::filesystem;

constexpr std::size_t kRangeChunk = 4096;
constexpr std::size_t kCopyChunk = 64 * 1024;

void SetErrorFromErrno() { Platform::SetLastError(Platform::FromErrno(errno)); }

// pread until `length` bytes, the end of the file or an error.
bool PreadAll(int fd, void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) {
  count = 0;
  auto* out = static_cast<unsigned char*>(buffer);
  while (count < length) {
    const ssize_t n = ::pread(fd, out + count, length - count, static_cast<off_t>(offset + count));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetErrorFromErrno();
      return false;
    }
    if (n == 0) break;
    count += static_cast<std::size_t>(n);
  }
  return true;
}

bool PwriteAll(int fd, const void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) {
  count = 0;
  const auto* in = static_cast<const unsigned char*>(buffer);
  while (count < length) {
    const ssize_t n = ::pwrite(fd, in + count, length - count, static_cast<off_t>(offset + count));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetErrorFromErrno();
      return false;
    }
    count += static_cast<std::size_t>(n);
  }
  return true;
}

// Windows-style mask: '*' any run, '?' one character, letters compared without case.
bool MatchesMask(const std::string& name, const std::string& mask) {
  std::size_t n = 0, m = 0, starMask = std::string::npos, starName = 0;
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || same(mask[m], name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}
}  // namespace

FileHandle::~FileHandle() { CloseDescriptor(); }

bool FileHandle::OpenWith(const fs::path& path, int flags, unsigned mode, bool regularOnly) {
  path_ = path;
  CloseDescriptor();
  openError_.clear();
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    openError_ = std::error_code(errno, std::generic_category());
    SetErrorFromErrno();
    open_ = false;
    return false;
  }
  struct stat info {};
  const bool statFailed = ::fstat(fd, &info) != 0;
  if (statFailed || S_ISDIR(info.st_mode) || (regularOnly && !S_ISREG(info.st_mode))) {
    openError_ = statFailed              ? std::error_code(errno, std::generic_category())
                 : S_ISDIR(info.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                         : std::make_error_code(std::errc::invalid_argument);
    Platform::SetLastError(Platform::Error::AccessDenied);
    ::close(fd);
    open_ = false;
    return false;
  }
  Adopt(fd, flags);
  return true;
}

void FileHandle::Adopt(int fd, int flags) {
  fd_ = fd;
  writable_ = (flags & O_ACCMODE) != O_RDONLY;
  position_ = 0;
  open_ = true;
}

bool FileHandle::Create(const fs::path& path) { return OpenWith(path, O_RDWR | O_CREAT | O_TRUNC, 0666); }

bool FileHandle::CreateExclusive(const fs::path& path, bool ownerOnly) {
  return OpenWith(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, ownerOnly ? 0600 : 0666);
}

bool FileHandle::OpenDescriptor(int descriptor, const fs::path& path) {
  CloseDescriptor();
  path_ = path;
  open_ = false;
  const int flags = descriptor < 0 ? -1 : ::fcntl(descriptor, F_GETFL);
  const int fd = flags < 0 ? -1 : ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    Platform::SetLastError(Platform::Error::InvalidHandle);
    return false;
  }
  Adopt(fd, flags);
  return true;
}

bool FileHandle::OpenRegular(const fs::path& path) {
  // Non-blocking, so that a pipe put in the file's place cannot hold the open.
  if (!OpenWith(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK, 0, true)) return false;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  return true;
}

bool FileHandle::Open(const fs::path& path, bool readOnly) {
  return readOnly ? OpenWith(path, O_RDONLY, 0) : OpenWith(path, O_RDWR | O_CREAT, 0666);
}

bool FileHandle::Reopen(bool readOnly) {
  if (path_.empty()) return false;
  const fs::path path = path_;
  return Open(path, readOnly);
}

void FileHandle::CloseDescriptor() {
  if (fd_ < 0) return;
  if (writable_) ::fsync(fd_);
  ::close(fd_);
  fd_ = -1;
  writable_ = false;
}

void FileHandle::Close() { CloseDescriptor(); }

std::uint64_t FileHandle::GetSize() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

std::int64_t FileHandle::Seek(std::int64_t offset) {
  std::lock_guard guard(lock_);
  if (fd_ < 0 || offset < 0) {
    Platform::SetLastError(fd_ < 0 ? Platform::Error::InvalidHandle : Platform::Error::InvalidParameter);
    return kInvalidPosition;
  }
  position_ = offset;
  return position_;
}

bool FileHandle::Read(void* buffer, std::size_t length, std::size_t& count) {
  std::lock_guard guard(lock_);
  count = 0;
  if (!buffer || length == 0 || fd_ < 0) return false;
  if (!PreadAll(fd_, buffer, length, static_cast<std::uint64_t>(position_), count)) return false;
  position_ += static_cast<std::int64_t>(count);
  return true;
}

bool FileHandle::ReadAt(void* buffer, std::size_t length, std::uint64_t offset, std::size_t& count) const {
  count = 0;
  if (!buffer || length == 0 || fd_ < 0) return false;
  return PreadAll(fd_, buffer, length, offset, count);
}

bool FileHandle::ReadExact(void* buffer, std::size_t length) {
  std::size_t count = 0;
  return Read(buffer, length, count) && count == length;
}

bool FileHandle::Write(const void* buffer, std::size_t length, std::size_t& count) {
  std::lock_guard guard(lock_);
  count = 0;
  if (!buffer || fd_ < 0) return false;
  const bool ok = PwriteAll(fd_, buffer, length, static_cast<std::uint64_t>(position_), count);
  position_ += static_cast<std::int64_t>(count);
  return ok;
}

bool FileHandle::WriteExact(const void* buffer, std::size_t length) {
  std::size_t count = 0;
  return Write(buffer, length, count) && count == length;
}

bool FileHandle::Flush() {
  std::lock_guard guard(lock_);
  if (fd_ < 0) return false;
  if (::fsync(fd_) != 0) {
    SetErrorFromErrno();
    return false;
  }
  return true;
}

bool FileHandle::Truncate(std::uint64_t size) {
  if (fd_ < 0) return false;
  while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) {
      SetErrorFromErrno();
      return false;
    }
  }
  return true;
}

bool FileHandle::CopyRange(std::uint64_t destination, const FileHandle& source, std::uint64_t start,
                           std::uint64_t end) {
  std::lock_guard guard(lock_);
  if (start > end) return false;
  if (Seek(static_cast<std::int64_t>(destination)) == kInvalidPosition) return false;
  unsigned char chunk[kRangeChunk];
  for (std::uint64_t position = start; position != end;) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kRangeChunk, end - position));
    std::size_t got = 0;
    // A source that ends early would never reach `end`.
    if (!source.ReadAt(chunk, wanted, position, got) || got == 0) return false;
    if (!WriteExact(chunk, got)) return false;
    position += got;
  }
  return true;
}

bool FileHandle::CopyFrom(const FileHandle& source) {
  std::lock_guard guard(lock_);
  if (fd_ < 0 || !source.IsOpen()) return false;
  const std::uint64_t size = source.GetSize();
  if (!Truncate(size) || Seek(0) == kInvalidPosition) return false;
  auto chunk = std::make_unique_for_overwrite<unsigned char[]>(kCopyChunk);
  std::uint64_t copied = 0;
  while (copied < size) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, size - copied));
    std::size_t got = 0;
    if (!source.ReadAt(chunk.get(), wanted, copied, got) || got == 0) return false;
    if (!WriteExact(chunk.get(), got)) return false;
    copied += got;
  }
  return true;
}

bool FileHandle::CopyTo(const fs::path& path) const {
  // Identity, not spelling: another path or a link to the stored file is the stored file.
  if (fs::equivalent(path_, path)) return true;

  std::error_code ec;
  const fs::file_status target = fs::status(path, ec);
  const bool targetExists = fs::exists(target);
  if (targetExists && (target.permissions() & fs::perms::owner_write) == fs::perms::none) {
    // A read-only target stays read-only: the user has to change that, not us.
    Platform::SetLastError(Platform::Error::AccessDenied);
    return false;
  }

  FileHandle source;
  if (!source.Open(path_, true)) return false;

  Platform::AtomicFile file;
  if (file.Create(path) != Platform::Error::Success) return false;
  FileHandle out;
  if (!out.OpenDescriptor(file.Descriptor(), file.TemporaryPath()) || !out.CopyFrom(source)) return false;
  out.Close();
  return file.Commit() == Platform::Error::Success;
}

void FileHandle::Swap(FileHandle& other) {
  if (&other == this) return;
  std::scoped_lock guard(lock_, other.lock_);
  std::swap(open_, other.open_);
  std::swap(fd_, other.fd_);
  std::swap(writable_, other.writable_);
  std::swap(position_, other.position_);
  std::swap(path_, other.path_);
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  return fs::exists(status) && !fs::is_directory(status);
}

bool DeleteFile(const fs::path& path) {
  if (::unlink(path.c_str()) == 0) return true;
  SetErrorFromErrno();
  return false;
}

bool FindFiles(std::vector<fs::path>& files, const fs::path& folder, const std::string& mask) {
  if (folder.empty()) return false;
  const std::string pattern = mask.empty() || mask == "*.*" ? "*" : mask;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return false;
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    if (MatchesMask(it->path().filename().string(), pattern)) files.push_back(it->path());
  }
  return true;
}

}  // namespace Core
