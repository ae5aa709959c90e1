#include "platform/seq_packet_socket.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace Platform {

namespace {

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.native().size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.native().size());
  return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0); }

bool ConnectTo(int fd, const sockaddr_un& address) {
  int rc;
  do {
    rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

// Whether a socket of this system listens under `path`, as the kernel's socket table lists it;
// nothing when the table cannot be read. Asking it, instead of connecting, leaves a live
// listener's accept alone: a server of one client would take the probe for its client and its
// going for the client's loss.
std::optional<bool> ListedAsListening(const std::filesystem::path& path) {
  std::ifstream table("/proc/net/unix");
  if (!table) return std::nullopt;
  // Num RefCount Protocol Flags Type St Inode Path; the flag 00010000 marks a listening socket.
  constexpr unsigned long kAcceptsConnections = 0x10000;
  std::string line;
  std::getline(table, line);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, count, protocol, flags, type, state, inode;
    if (!(fields >> slot >> count >> protocol >> flags >> type >> state >> inode)) continue;
    fields >> std::ws;
    std::string bound;
    std::getline(fields, bound);
    if (bound == path.native() && (std::strtoul(flags.c_str(), nullptr, 16) & kAcceptsConnections) != 0) return true;
  }
  return false;
}

std::optional<std::uint32_t> PeerUidOf(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
  return credentials.uid;
}

enum class Wait { Ready, TimedOut, Cancelled, Failed };

// Waits for `events` on `fd`, or for the wake descriptor to be signalled.
Wait WaitFor(int fd, int wake, short events, std::optional<std::chrono::milliseconds> timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
  for (;;) {
    int wait = -1;
    if (timeout) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
    }
    pollfd entries[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
    const int rc = ::poll(entries, 2, wait);
    if (rc < 0) {
      if (errno == EINTR) continue;
      return Wait::Failed;
    }
    if (entries[1].revents != 0) return Wait::Cancelled;
    if (rc == 0) return Wait::TimedOut;
    if (entries[0].revents != 0) return Wait::Ready;
  }
}

}  // namespace

SeqPacketSocket::SeqPacketSocket(int fd, std::filesystem::path path)
    : fd_(fd), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), path_(std::move(path)) {}

SeqPacketSocket::~SeqPacketSocket() {
  if (!path_.empty()) ::unlink(path_.c_str());
  if (fd_ >= 0) ::close(fd_);
  if (wake_ >= 0) ::close(wake_);
}

std::unique_ptr<SeqPacketSocket> SeqPacketSocket::Listen(const std::filesystem::path& path, ErrorCode& error) {
  sockaddr_un address{};
  if (!FillAddress(path, address)) {
    error = Error::InvalidParameter;
    return nullptr;
  }
  const int fd = NewSocket();
  if (fd < 0) {
    error = FromErrno(errno);
    return nullptr;
  }
  std::unique_ptr<SeqPacketSocket> socket(new SeqPacketSocket(fd, {}));
  if (socket->wake_ < 0) {
    error = FromErrno(errno);
    return nullptr;
  }
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno != EADDRINUSE) {
      error = FromErrno(errno);
      return nullptr;
    }
    // A live listener keeps its name; a file left by a listener that died is replaced.
    std::optional<bool> live = ListedAsListening(path);
    if (!live) {
      const int probe = NewSocket();
      live = probe >= 0 && ConnectTo(probe, address);
      if (probe >= 0) ::close(probe);
    }
    if (*live) {
      error = Error::AlreadyExists;
      return nullptr;
    }
    ::unlink(path.c_str());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      error = FromErrno(errno);
      return nullptr;
    }
  }
  socket->path_ = path;
  if (::listen(fd, 4) != 0) {
    error = FromErrno(errno);
    return nullptr;
  }
  error = Error::Success;
  return socket;
}

std::unique_ptr<SeqPacketSocket> SeqPacketSocket::Connect(const std::filesystem::path& path, ErrorCode& error) {
  sockaddr_un address{};
  if (!FillAddress(path, address)) {
    error = Error::InvalidParameter;
    return nullptr;
  }
  const int fd = NewSocket();
  if (fd < 0) {
    error = FromErrno(errno);
    return nullptr;
  }
  std::unique_ptr<SeqPacketSocket> socket(new SeqPacketSocket(fd, {}));
  if (!ConnectTo(fd, address)) {
    error = (errno == ENOENT || errno == ECONNREFUSED) ? Error::FileNotFound : FromErrno(errno);
    return nullptr;
  }
  const auto uid = PeerUidOf(fd);
  if (!uid || *uid != ::geteuid()) {
    error = Error::AccessDenied;
    return nullptr;
  }
  socket->peerUid_ = *uid;
  error = socket->wake_ < 0 ? FromErrno(errno) : Error::Success;
  return socket->wake_ < 0 ? nullptr : std::move(socket);
}

std::unique_ptr<SeqPacketSocket> SeqPacketSocket::Accept(ErrorCode& error) {
  for (;;) {
    switch (WaitFor(fd_, wake_, POLLIN, std::nullopt)) {
      case Wait::Ready: break;
      case Wait::Cancelled: error = Error::OperationAborted; return nullptr;
      default: error = FromErrno(errno); return nullptr;
    }
    const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
      error = FromErrno(errno);
      return nullptr;
    }
    std::unique_ptr<SeqPacketSocket> socket(new SeqPacketSocket(client, {}));
    const auto uid = PeerUidOf(client);
    // Another user's process never gets to talk to us.
    if (!uid || *uid != ::geteuid() || socket->wake_ < 0) continue;
    socket->peerUid_ = *uid;
    error = Error::Success;
    return socket;
  }
}

SeqPacketSocket::ReadStatus SeqPacketSocket::Read(std::vector<std::uint8_t>& frame,
                                                  std::optional<std::chrono::milliseconds> timeout) {
  frame.clear();
  for (;;) {
    switch (WaitFor(fd_, wake_, POLLIN, timeout)) {
      case Wait::Ready: break;
      case Wait::TimedOut: return ReadStatus::TimedOut;
      case Wait::Cancelled: return ReadStatus::Cancelled;
      case Wait::Failed: return ReadStatus::Failed;
    }
    std::uint8_t buffer[MaxFrame];
    // MSG_TRUNC makes recv answer the frame's real length, so an over-long frame is seen as such.
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_TRUNC | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return errno == ECONNRESET ? ReadStatus::Closed : ReadStatus::Failed;
    }
    if (n == 0) return ReadStatus::Closed;
    if (static_cast<std::size_t>(n) > MaxFrame) return ReadStatus::TooLong;
    frame.assign(buffer, buffer + n);
    return ReadStatus::Frame;
  }
}

bool SeqPacketSocket::Write(const std::uint8_t* data, std::size_t size) {
  if (size > MaxFrame) return false;
  for (;;) {
    if (WaitFor(fd_, wake_, POLLOUT, std::nullopt) != Wait::Ready) return false;
    const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return n == static_cast<ssize_t>(size);
  }
}

bool SeqPacketSocket::WaitUntilPeerGone() {
  // POLLHUP comes unasked once both directions are shut, which the peer's end does.
  return WaitFor(fd_, wake_, POLLRDHUP, std::nullopt) == Wait::Ready;
}

void SeqPacketSocket::Cancel() {
  const std::uint64_t one = 1;
  // The count stays raised, so every later wait ends at once too.
  [[maybe_unused]] const ssize_t ignored = ::write(wake_, &one, sizeof one);
}

}  // namespace Platform
