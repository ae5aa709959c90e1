#pragma once
// The update manager's test service (updatemanager/tests/update_server.py) and what it recorded
// of each request.

#include <string>
#include <vector>

#include "testing/python_server.h"

namespace KeloTest {

class UpdateServer : public PythonServer {
 public:
  struct Request {
    std::string head;  // request line and headers
    std::string body;
  };

  UpdateServer() : PythonServer("updatemanager/tests/update_server.py") {}

  // The requests recorded so far, in arrival order.
  std::vector<Request> Requests() const {
    std::vector<Request> requests;
    for (int number : RecordNumbers("body")) requests.push_back({Record(number, "head"), Record(number, "body")});
    return requests;
  }
};

}  // namespace KeloTest

// Skips the running test on a machine without the system's Python.
#define UPDATE_REQUIRE_SERVER(server) \
  if (!(server).Running()) GTEST_SKIP() << "no update server: /usr/bin/python3 is missing or did not start"
