#pragma once
// The update manager's test service: updatemanager/tests/update_server.py run by the system's Python on a free port
// of 127.0.0.1, and what it recorded of each request.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

extern char** environ;

namespace KeloTest {

struct Request {
  std::string head;  // request line and headers
  std::string body;
};

class UpdateServer {
 public:
  UpdateServer() {
    static const char* const python = "/usr/bin/python3";
    if (::access(python, X_OK) != 0) return;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string script = std::string(KELO_SOURCE_DIR) + "/updatemanager/tests/update_server.py";
    const std::string folder = records_.Path().string();
    char* argv[] = {const_cast<char*>(python), const_cast<char*>(script.c_str()), const_cast<char*>(folder.c_str()),
                    nullptr};
    const int spawned = posix_spawn(&pid_, python, &actions, nullptr, argv, environ);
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
  ~UpdateServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  UpdateServer(const UpdateServer&) = delete;
  UpdateServer& operator=(const UpdateServer&) = delete;

  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The requests recorded so far, in arrival order.
  std::vector<Request> Requests() const {
    std::vector<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(records_.Path())) {
      if (entry.path().extension() == ".body") numbers.push_back(std::stoi(entry.path().stem().string()));
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<Request> requests;
    for (int number : numbers) {
      const auto base = records_.Path() / std::to_string(number);
      requests.push_back({ReadFile(base.string() + ".head"), KeloTest::ReadFile(base.string() + ".body")});
    }
    return requests;
  }

 private:
  ScratchFolder records_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace KeloTest

// Skips the running test on a machine without the system's Python.
#define UPDATE_REQUIRE_SERVER(server) \
  if (!(server).Running()) GTEST_SKIP() << "no update server: /usr/bin/python3 is missing or did not start"
