#pragma once
// Runs a job body on a thread of its own, once: a call while that thread is still joinable starts
// nothing. Join (on the GUI thread, after the progress dialog) waits for it.

#include <functional>
#include <memory>
#include <thread>

namespace ObserverGUI {

class ThreadLauncher {
 public:
  explicit ThreadLauncher(std::function<void()> body) : body_(std::move(body)) {}
  ~ThreadLauncher() { Join(); }
  ThreadLauncher(const ThreadLauncher&) = delete;
  ThreadLauncher& operator=(const ThreadLauncher&) = delete;

  void operator()() {
    if (thread_ && thread_->joinable()) return;
    thread_ = std::make_shared<std::thread>(body_);
  }

  void Join() {
    if (thread_ && thread_->joinable()) thread_->join();
    thread_.reset();
  }

 private:
  std::function<void()> body_;
  std::shared_ptr<std::thread> thread_;
};

}  // namespace ObserverGUI
