#pragma once
// A server on 127.0.0.1 that takes connections and never answers: the kernel completes each
// connection and keeps what is sent, nobody reads it. For tests of transfers that are stopped
// while they wait.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace KeloTest {

class SilentServer {
 public:
  SilentServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(listener_); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string Url(const std::string& path = "/submit") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Waits until a connection is pending; false after ten seconds.
  bool WaitForConnection() const {
    pollfd wait{listener_, POLLIN, 0};
    return ::poll(&wait, 1, 10000) == 1;
  }

 private:
  int listener_ = -1;
  int port_ = 0;
};

}  // namespace KeloTest
