#pragma once
// A test's own web service written in Python: the script, run by the system's Python with a
// folder for its records, listens on a free port of 127.0.0.1 and prints the port on the first
// line of its output. It records each request as files "<n>.<suffix>" in that folder, numbered from
// 1 in arrival order.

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

inline const char* const kSystemPython = "/usr/bin/python3";

class PythonServer {
 public:
  // `script` is a path inside the source tree.
  explicit PythonServer(const std::string& script) {
    if (::access(kSystemPython, X_OK) != 0) return;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string path = std::string(KELO_SOURCE_DIR) + "/" + script;
    const std::string folder = records_.Path().string();
    char* argv[] = {const_cast<char*>(kSystemPython), const_cast<char*>(path.c_str()),
                    const_cast<char*>(folder.c_str()), nullptr};
    const int spawned = posix_spawn(&pid_, kSystemPython, &actions, nullptr, argv, environ);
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
  ~PythonServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PythonServer(const PythonServer&) = delete;
  PythonServer& operator=(const PythonServer&) = delete;

  // False on a machine without /usr/bin/python3 (or when it could not start the server).
  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The numbers of the requests that have a record with `suffix`, in arrival order.
  std::vector<int> RecordNumbers(const std::string& suffix) const {
    std::vector<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(records_.Path())) {
      if (entry.path().extension() == "." + suffix) numbers.push_back(std::stoi(entry.path().stem().string()));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
  // A request's record; empty when there is none.
  std::string Record(int number, const std::string& suffix) const {
    const auto path = records_.Path() / (std::to_string(number) + "." + suffix);
    return std::filesystem::exists(path) ? ReadFile(path) : std::string();
  }

 private:
  ScratchFolder records_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace KeloTest
