#include "platform/named_event.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/event.h"
#include "platform/private_folder.h"
#include "platform/temp_files.h"

namespace Platform {

namespace {

// A set event's file holds one byte; a fresh one is empty.
constexpr char kSetMark = '1';
// The longest file name the system takes.
constexpr std::size_t kMaxFileName = 255;

int Flock(int descriptor, int operation) {
  int rc;
  do {
    rc = ::flock(descriptor, operation);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

// Whether `descriptor` is still the file at `path` (and not one that a last holder removed).
bool StillNamed(int descriptor, const std::filesystem::path& path) {
  struct stat held {};
  struct stat named {};
  if (::fstat(descriptor, &held) != 0 || held.st_nlink == 0) return false;
  if (::lstat(path.c_str(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

std::filesystem::path NamedEvent::Folder() {
  std::filesystem::path folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    folder = std::filesystem::path(runtime) / "kelo-pdf-5" / "events";
  } else {
    // No runtime folder (a session without a login manager): the user's private temporary one.
    std::filesystem::path temp;
    if (PrivateTempFolder(temp) != Error::Success) return {};
    folder = temp / "events";
  }
  if (!EnsurePrivateFolder(folder)) return {};
  return folder;
}

std::string NamedEvent::FileName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string file;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '_' || byte == '-' || byte == '{' || byte == '}';
    if (plain) {
      file += c;
    } else {
      file += '%';
      file += kHex[byte >> 4];
      file += kHex[byte & 0xF];
    }
  }
  return file;
}

std::unique_ptr<NamedEvent> NamedEvent::Open(std::string_view name, ErrorCode& error) {
  const std::string file = FileName(name);
  if (name.empty() || file.size() > kMaxFileName) {
    error = Error::InvalidParameter;
    return nullptr;
  }
  const std::filesystem::path folder = Folder();
  if (folder.empty()) {
    error = Error::PathNotFound;
    return nullptr;
  }
  const std::filesystem::path path = folder / file;
  // A last holder may remove the file between our open and our lock: then open the new one.
  for (int attempt = 0; attempt < 100; ++attempt) {
    Descriptor descriptor(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (descriptor.Get() < 0) {
      error = FromErrno(errno);
      return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
      error = Error::AccessDenied;
      return nullptr;
    }
    if (Flock(descriptor.Get(), LOCK_EX | LOCK_NB) == 0) {
      // No one else holds it: a new event, or a file left by a holder that died. Start it fresh.
      if (::ftruncate(descriptor.Get(), 0) != 0) {
        error = FromErrno(errno);
        return nullptr;
      }
    }
    if (Flock(descriptor.Get(), LOCK_SH) != 0) {
      error = FromErrno(errno);
      return nullptr;
    }
    if (StillNamed(descriptor.Get(), path)) {
      error = Error::Success;
      return std::unique_ptr<NamedEvent>(new NamedEvent(path, descriptor.Release()));
    }
  }
  error = Error::Busy;
  return nullptr;
}

NamedEvent::~NamedEvent() {
  ::close(fd_);
  // The last holder removes the file: whoever can lock it alone after letting go of its own
  // handle. Of several holders closing at once, one always finds the others gone.
  Descriptor probe(::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (probe.Get() >= 0 && Flock(probe.Get(), LOCK_EX | LOCK_NB) == 0 && StillNamed(probe.Get(), path_)) {
    ::unlink(path_.c_str());
  }
}

bool NamedEvent::Set() {
  ssize_t written;
  do {
    written = ::pwrite(fd_, &kSetMark, 1, 0);
  } while (written < 0 && errno == EINTR);
  if (written != 1) {
    SetLastError(written < 0 ? FromErrno(errno) : Error::WriteFault);
    return false;
  }
  return true;
}

bool NamedEvent::IsSet() const {
  struct stat status {};
  return ::fstat(fd_, &status) == 0 && status.st_size > 0;
}

std::uint32_t NamedEvent::Wait(std::uint32_t milliseconds) {
  NamedEvent* const self[] = {this};
  return WaitAny(self, milliseconds);
}

std::uint32_t NamedEvent::WaitAny(std::span<NamedEvent* const> events, std::uint32_t milliseconds) {
  if (events.empty() || events.size() > MaxWaitObjects) return Wait::Failed;
  for (const NamedEvent* event : events) {
    if (event == nullptr) return Wait::Failed;
  }
  Descriptor watches(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  if (watches.Get() < 0) return Wait::Failed;
  // Watches on the files we hold (through our descriptors), made before the first look, so that
  // no Set between the look and the sleep goes unseen.
  for (const NamedEvent* event : events) {
    const std::string held = "/proc/self/fd/" + std::to_string(event->fd_);
    if (::inotify_add_watch(watches.Get(), held.c_str(), IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE) < 0) {
      return Wait::Failed;
    }
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (true) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i]->IsSet()) return Wait::Object0 + static_cast<std::uint32_t>(i);
    }
    int timeout = -1;
    if (milliseconds != Wait::Infinite) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return Wait::Timeout;
      timeout = static_cast<int>(std::min<long long>(left, 1 << 30));
    }
    pollfd waiting{watches.Get(), POLLIN, 0};
    const int ready = ::poll(&waiting, 1, timeout);
    if (ready < 0 && errno != EINTR) return Wait::Failed;
    alignas(inotify_event) char buffer[4096];
    while (::read(watches.Get(), buffer, sizeof buffer) > 0) {}
  }
}

}  // namespace Platform
