/*
 * Answers HTTP/1.1 requests on a loopback port, with one background thread that accepts a
 * connection, reads a single request, sends the answer and closes before it accepts the next. The
 * test's thread sets answers with Route() and reads back raw requests with Requests(); the mutex
 * guards both containers, and an atomic flag ends the thread. A request is recorded before its
 * answer goes out, so a client that has received a response finds its request in the list.
 */
#pragma once
// An HTTP server on 127.0.0.1 for transfer tests: serves one connection at a time on a thread of
// its own, answers by path and records every request.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KeloTest {

class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string headers;  // extra header lines, each ending in "\r\n"
    std::string body;
    // Sent in pieces of this size with a pause between them (0: all at once).
    std::size_t piece = 0;
    std::chrono::milliseconds pause{5};
    // Without a Content-Length header the end of the connection ends the body.
    bool announceLength = true;
  };

  LocalHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    // The zeroed address asked for port 0, which lets the kernel pick a free port; only
    // getsockname tells which one. The socket already listens here, so a client may connect as
    // soon as the constructor returns, even before the thread first polls.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // The thread uses the listener until it ends, so the flag and the join come before the close.
    // An idle thread notices the flag within 50 ms; one waiting for a silent client may take up to
    // 5 s.
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // A second call for the same path replaces the answer. The path must match the request's target
  // exactly, query string included.
  void Route(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
  }
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd wait{listener_, POLLIN, 0};
      if (::poll(&wait, 1, 50) != 1) continue;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      Handle(client);
      ::close(client);
    }
  }

  void Handle(int client) {
    std::string data;
    char chunk[65536];
    // The full size of the request, npos until the blank line after the headers has arrived. With
    // that line at offset 80 and a body of 10 bytes it becomes 80 + 4 + 10 = 94.
    std::size_t needed = std::string::npos;
    bool continued = false;
    while (needed == std::string::npos || data.size() < needed) {
      pollfd wait{client, POLLIN, 0};
      // Silence for 5 s or an early close ends the reading, and whatever has arrived by then is
      // still recorded and answered.
      if (::poll(&wait, 1, 5000) != 1) break;
      const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      data.append(chunk, static_cast<std::size_t>(n));
      const auto headerEnd = data.find("\r\n\r\n");
      if (needed == std::string::npos && headerEnd != std::string::npos) {
        // Header names are case-insensitive, so the search runs on a lowered copy while `data`
        // keeps the bytes as sent.
        const std::string head = Lower(data.substr(0, headerEnd));
        std::size_t length = 0;
        if (const auto at = head.find("content-length: "); at != std::string::npos)
          length = std::stoul(head.substr(at + 16));
        needed = headerEnd + 4 + length;
        // A client that sent this header may hold its body back until it sees the interim answer,
        // so it has to go out before more is read.
        if (!continued && head.find("expect: 100-continue") != std::string::npos) {
          Send(client, "HTTP/1.1 100 Continue\r\n\r\n");
          continued = true;
        }
      }
    }
    // The target lies between the first two spaces: in "GET /a.pdf HTTP/1.1" they are at 3 and 10,
    // which gives the 6 characters from 4, "/a.pdf".
    const std::string path = data.substr(data.find(' ') + 1, data.find(' ', data.find(' ') + 1) - data.find(' ') - 1);
    Answer answer{404, "Content-Type: text/html\r\n", "<html>not here</html>"};
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(data);
      // The answer is copied so that the slow sending below runs without the lock, and Route() can
      // change the entry meanwhile.
      if (const auto found = routes_.find(path); found != routes_.end()) answer = found->second;
    }
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\n";
    if (answer.announceLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n" + answer.headers + "\r\n";
    if (!Send(client, head)) return;
    // Without pieces the step is the whole body. An empty body makes the step 0 but never enters
    // the loop. A body of 10 with pieces of 4 goes out as 4, 4 and 2.
    const std::size_t piece = answer.piece ? answer.piece : answer.body.size();
    for (std::size_t at = 0; at < answer.body.size() && !stop_; at += piece) {
      if (!Send(client, answer.body.substr(at, piece))) return;
      if (answer.piece && ClientLeftWithin(client, answer.pause)) return;
    }
  }

  // Waits out a pause between pieces, ending it early when the client closes the connection.
  static bool ClientLeftWithin(int client, std::chrono::milliseconds pause) {
    pollfd wait{client, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(pause.count())) != 1) return false;
    char byte;
    return ::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
  }

  static bool Send(int client, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
      // closed connection into an error; SIGPIPE would by default end the test process.
      const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Answer> routes_;
  std::vector<std::string> requests_;
};

}  // namespace KeloTest
