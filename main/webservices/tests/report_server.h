#pragma once
// The test's own web service: report_server.py run by the system's Python on a free port of
// 127.0.0.1, and what it recorded of each request.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/python_server.h"

namespace ReportTest {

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

class ReportServer : public KeloTest::PythonServer {
 public:
  ReportServer() : PythonServer("main/webservices/tests/report_server.py") {}

  // The requests recorded so far, in arrival order.
  std::vector<Request> Requests() const {
    std::vector<Request> requests;
    for (int number : RecordNumbers("head")) {
      Request request;
      request.head = Record(number, "head");
      request.data = Record(number, "data");
      request.error = Record(number, "error");
      if (const std::string fields = Record(number, "fields"); !fields.empty()) {
        for (const std::string& line : Split(fields, '\n')) {
          const auto pieces = Split(line, '\t');
          request.fields.emplace_back(pieces[0], FromHex(pieces.size() > 1 ? pieces[1] : ""));
        }
      }
      if (const std::string parts = Record(number, "parts"); !parts.empty()) {
        for (const std::string& line : Split(parts, '\n')) {
          const auto pieces = Split(line, '\t');
          if (pieces.size() == 3) request.parts.push_back({pieces[0], pieces[1], FromHex(pieces[2])});
        }
      }
      requests.push_back(std::move(request));
    }
    return requests;
  }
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
