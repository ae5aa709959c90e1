#pragma once
// A thread's kernel id, taken by the thread itself, so that the test can wait until that thread
// sleeps in the kernel: blocked on a lock, a condition variable or a join. A test that must know
// another thread has reached its wait, or must show that a lock keeps it out, waits for that
// instead of sleeping a fixed time.

#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace KeloTest {

class ThreadMark {
 public:
  // Called on the thread to be watched, before it goes where it will block.
  void Here() { id_ = ::gettid(); }

  // Whether the marked thread sleeps now (state S in /proc): a running or runnable thread is R,
  // one that has ended has no entry.
  bool Blocked() const {
    const pid_t id = id_.load();
    if (id == 0) return false;
    std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // pid (name) state ...: the name may hold blanks and brackets, the state follows the last ')'.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
  }

  // Polls until the marked thread blocks or `limit` has passed; whether it blocked.
  bool WaitUntilBlocked(std::chrono::milliseconds limit = std::chrono::seconds(30)) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Blocked()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  std::atomic<pid_t> id_{0};
};

}  // namespace KeloTest
