#include "platform/local_channel.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/diagnostic_log.h"
#include "platform/runtime_folder.h"

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long the listener waits for a client to send its message, or to take the answer.
constexpr std::chrono::milliseconds kClientPatience{5000};

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Socket& operator=(Socket&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.native().size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.native().size());
  return true;
}

// Whether the other end of `fd` runs for this user.
bool PeerIsUs(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
  return credentials.uid == ::geteuid();
}

// Waits until `fd` is ready for `events` or `deadline` has passed.
bool WaitReady(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd, events, 0};
    const int rc = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, 60000)));
    if (rc > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
    if (rc < 0 && errno != EINTR) return false;
  }
}

bool ReadAll(int fd, void* data, std::size_t size, Clock::time_point deadline) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    if (!WaitReady(fd, POLLIN, deadline)) return false;
    const ssize_t n = ::recv(fd, bytes, size, 0);
    if (n == 0) return false;
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, std::size_t size, Clock::time_point deadline) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    if (!WaitReady(fd, POLLOUT, deadline)) return false;
    const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A frame: a 32-bit number, a 32-bit length and the payload, in this machine's byte order.
bool WriteFrame(int fd, std::uint32_t number, const std::string& payload, Clock::time_point deadline) {
  if (payload.size() > LocalChannel::MaxPayload) return false;
  std::uint32_t header[2] = {number, static_cast<std::uint32_t>(payload.size())};
  return WriteAll(fd, header, sizeof header, deadline) && WriteAll(fd, payload.data(), payload.size(), deadline);
}

bool ReadFrame(int fd, std::uint32_t& number, std::string& payload, Clock::time_point deadline) {
  std::uint32_t header[2] = {};
  if (!ReadAll(fd, header, sizeof header, deadline) || header[1] > LocalChannel::MaxPayload) return false;
  number = header[0];
  payload.resize(header[1]);
  return ReadAll(fd, payload.data(), payload.size(), deadline);
}

// A connected socket to the listener of `path` that runs for this user; -1 for none.
Socket Connect(const std::filesystem::path& path) {
  sockaddr_un address{};
  if (path.empty() || !FillAddress(path, address)) return Socket();
  Socket fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd.Get() < 0) return Socket();
  int rc;
  do {
    rc = ::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0 || !PeerIsUs(fd.Get())) return Socket();
  return fd;
}

}  // namespace

struct LocalChannel::Impl {
  std::filesystem::path path;
  Socket listener;
  Socket wake;
  Handler handler;
  std::thread thread;

  void Serve(int client) const {
    const Clock::time_point deadline = Clock::now() + kClientPatience;
    ChannelMessage message;
    if (!ReadFrame(client, message.kind, message.payload, deadline)) return;
    ChannelAnswer answer;
    try {
      answer = handler(message);
    } catch (...) {
      LogCaught("platform", "a local channel's handler failed; the client is answered -1");
      answer = {-1, {}};
    }
    WriteFrame(client, static_cast<std::uint32_t>(answer.result), answer.payload, Clock::now() + kClientPatience);
  }

  void Run() const {
    for (;;) {
      pollfd entries[2] = {{listener.Get(), POLLIN, 0}, {wake.Get(), POLLIN, 0}};
      const int rc = ::poll(entries, 2, -1);
      if (rc < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (entries[1].revents != 0) return;
      if ((entries[0].revents & POLLIN) == 0) continue;
      Socket client(::accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (client.Get() < 0) continue;
      // Another user's process never reaches the handler.
      if (PeerIsUs(client.Get())) Serve(client.Get());
    }
  }
};

std::filesystem::path LocalChannel::SocketPath(std::string_view name) {
  if (!ValidName(name)) return {};
  const std::filesystem::path folder = RuntimeFolder();
  if (folder.empty()) return {};
  return folder / (std::string(name) + ".socket");
}

std::unique_ptr<LocalChannel> LocalChannel::Listen(std::string_view name, Handler handler, ErrorCode& error) {
  const std::filesystem::path path = SocketPath(name);
  sockaddr_un address{};
  if (!ValidName(name) || !handler) {
    error = Error::InvalidParameter;
    return nullptr;
  }
  if (path.empty() || !FillAddress(path, address)) {
    error = Error::PathNotFound;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->handler = std::move(handler);
  impl->listener = Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  impl->wake = Socket(::eventfd(0, EFD_CLOEXEC));
  if (impl->listener.Get() < 0 || impl->wake.Get() < 0) {
    error = FromErrno(errno);
    return nullptr;
  }
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    if (!S_ISSOCK(status.st_mode) || Connect(path).Get() >= 0) {
      error = Error::AlreadyExists;
      return nullptr;
    }
    // Left by a listener that died.
    ::unlink(path.c_str());
  }
  if (::bind(impl->listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = errno == EADDRINUSE ? Error::AlreadyExists : FromErrno(errno);
    return nullptr;
  }
  ::chmod(path.c_str(), 0600);
  if (::listen(impl->listener.Get(), 16) != 0) {
    error = FromErrno(errno);
    ::unlink(path.c_str());
    return nullptr;
  }
  Impl* running = impl.get();
  impl->thread = std::thread([running] { running->Run(); });
  error = Error::Success;
  return std::unique_ptr<LocalChannel>(new LocalChannel(std::move(impl)));
}

LocalChannel::LocalChannel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

LocalChannel::~LocalChannel() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(impl_->wake.Get(), &one, sizeof one);
  if (impl_->thread.joinable()) impl_->thread.join();
  ::unlink(impl_->path.c_str());
}

std::optional<ChannelAnswer> LocalChannel::Send(std::string_view name, const ChannelMessage& message,
                                                std::chrono::milliseconds timeout) {
  const Socket fd = Connect(SocketPath(name));
  if (fd.Get() < 0) return std::nullopt;
  const Clock::time_point deadline = Clock::now() + timeout;
  if (!WriteFrame(fd.Get(), message.kind, message.payload, deadline)) return std::nullopt;
  ChannelAnswer answer;
  std::uint32_t result = 0;
  if (!ReadFrame(fd.Get(), result, answer.payload, deadline)) return std::nullopt;
  answer.result = static_cast<std::int32_t>(result);
  return answer;
}

bool LocalChannel::Answers(std::string_view name) { return Connect(SocketPath(name)).Get() >= 0; }

}  // namespace Platform
