#include "platform/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/named_event.h"
#include "platform/runtime_folder.h"

namespace Platform {

namespace {

constexpr std::size_t kMaxFileName = 255;

}  // namespace

std::filesystem::path NamedMutex::LockPath(std::string_view name) {
  const std::filesystem::path folder = RuntimeFolder();
  if (folder.empty()) return {};
  // Escaped as the events' names are: no name reaches outside the folder.
  return folder / (NamedEvent::FileName(name) + ".lock");
}

std::unique_ptr<NamedMutex> NamedMutex::Create(std::string_view name, ErrorCode& error) {
  if (name.empty() || NamedEvent::FileName(name).size() + 5 > kMaxFileName) {
    error = Error::InvalidParameter;
    return nullptr;
  }
  const std::filesystem::path path = LockPath(name);
  if (path.empty()) {
    error = Error::PathNotFound;
    return nullptr;
  }
  // The file stays: removing a locked file would let a later opener lock a new one beside it.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = FromErrno(errno);
    return nullptr;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::getuid()) {
    ::close(fd);
    error = Error::AccessDenied;
    return nullptr;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? Error::AlreadyExists : FromErrno(why);
    return nullptr;
  }
  error = Error::Success;
  return std::unique_ptr<NamedMutex>(new NamedMutex(fd));
}

NamedMutex::~NamedMutex() { ::close(fd_); }

}  // namespace Platform
