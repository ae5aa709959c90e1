#pragma once
// The test's own web service: report_server.py run by the system's Python on a free port of
// 127.0.0.1, and what it recorded of each request.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

extern char** environ;

namespace ReportTest {

inline const char* const kPython = "/usr/bin/python3";

struct FormPart {
  std::string name;
  std::string fileName;
  std::string contents;
};

// What the server recorded of one request.
struct Request {
  std::string head;  // request line and headers
  std::vector<std::pair<std::string, std::string>> fields;  // SubmitReport's children, in order
  std::string data;  // the decoded base64 of `data`
  std::vector<FormPart> parts;
  std::string error;  // why the body did not parse
};

inline std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

class ReportServer {
 public:
  ReportServer() {
    if (::access(kPython, X_OK) != 0) return;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string script = std::string(KELO_SOURCE_DIR) + "/main/webservices/tests/report_server.py";
    const std::string folder = records_.Path().string();
    char* argv[] = {const_cast<char*>(kPython), const_cast<char*>(script.c_str()), const_cast<char*>(folder.c_str()),
                    nullptr};
    const int spawned = posix_spawn(&pid_, kPython, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
      pid_ = -1;
      ::close(out[0]);
      return;
    }
    // The first line is the port; the server listens once it is written.
    std::string line;
    char c;
    pollfd wait{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&wait, 1, 20000) == 1 && ::read(out[0], &c, 1) == 1)
      line += c;
    ::close(out[0]);
    port_ = std::atoi(line.c_str());
  }
  ~ReportServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ReportServer(const ReportServer&) = delete;
  ReportServer& operator=(const ReportServer&) = delete;

  // False on a machine without /usr/bin/python3 (or when it could not start the server).
  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The requests recorded so far, in arrival order.
  std::vector<Request> Requests() const {
    std::vector<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(records_.Path())) {
      if (entry.path().extension() == ".head") numbers.push_back(std::stoi(entry.path().stem().string()));
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<Request> requests;
    for (int number : numbers) {
      Request request;
      request.head = Read(number, "head");
      request.data = Read(number, "data");
      request.error = Read(number, "error");
      if (const std::string fields = Read(number, "fields"); !fields.empty()) {
        for (const std::string& line : Split(fields, '\n')) {
          const auto pieces = Split(line, '\t');
          request.fields.emplace_back(pieces[0], FromHex(pieces.size() > 1 ? pieces[1] : ""));
        }
      }
      if (const std::string parts = Read(number, "parts"); !parts.empty()) {
        for (const std::string& line : Split(parts, '\n')) {
          const auto pieces = Split(line, '\t');
          if (pieces.size() == 3) request.parts.push_back({pieces[0], pieces[1], FromHex(pieces[2])});
        }
      }
      requests.push_back(std::move(request));
    }
    return requests;
  }

 private:
  std::string Read(int number, const char* suffix) const {
    const auto path = records_.Path() / (std::to_string(number) + "." + suffix);
    return std::filesystem::exists(path) ? KeloTest::ReadFile(path) : std::string();
  }

  KeloTest::ScratchFolder records_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// A port of 127.0.0.1 that nothing listens on: one the system just gave and took back.
inline int ClosedPort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  return ntohs(address.sin_port);
}

}  // namespace ReportTest

// Skips the running test on a machine without the system's Python.
#define REPORT_REQUIRE_SERVER(server) \
  if (!(server).Running()) GTEST_SKIP() << "no report server: /usr/bin/python3 is missing or did not start"
