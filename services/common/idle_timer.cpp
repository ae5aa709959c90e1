#include "services/common/idle_timer.h"

namespace Services {

IdleTimer::IdleTimer(std::chrono::milliseconds idle, std::function<void()> onIdle, std::function<bool()> busy)
    : idle_(idle),
      onIdle_(std::move(onIdle)),
      busy_(std::move(busy)),
      deadline_(std::chrono::steady_clock::now() + idle) {
  thread_ = std::thread([this] { Run(); });
}

IdleTimer::~IdleTimer() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void IdleTimer::Touch() {
  {
    std::lock_guard lock(mutex_);
    deadline_ = std::chrono::steady_clock::now() + idle_;
  }
  changed_.notify_all();
}

void IdleTimer::Run() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    const auto deadline = deadline_;
    if (changed_.wait_until(lock, deadline, [&] { return ending_ || deadline_ != deadline; })) continue;
    // Asked without the lock: the work may Touch the timer meanwhile.
    lock.unlock();
    const bool busy = busy_ && busy_();
    lock.lock();
    if (ending_ || deadline_ != deadline) continue;
    if (busy) {
      deadline_ = std::chrono::steady_clock::now() + idle_;
      continue;
    }
    lock.unlock();
    onIdle_();
    return;
  }
}

}  // namespace Services
