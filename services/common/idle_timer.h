#pragma once
// Ends a service that runs on demand once it has been idle for a while: `onIdle` runs on the
// timer's own thread when `idle` has passed since the start or the last Touch and `busy` (when
// given) says no work is pending; pending work starts another `idle`.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Services {

class IdleTimer {
 public:
  IdleTimer(std::chrono::milliseconds idle, std::function<void()> onIdle, std::function<bool()> busy = {});
  // Stops the timer without calling `onIdle`.
  ~IdleTimer();
  IdleTimer(const IdleTimer&) = delete;
  IdleTimer& operator=(const IdleTimer&) = delete;

  void Touch();

 private:
  void Run();

  const std::chrono::milliseconds idle_;
  const std::function<void()> onIdle_;
  const std::function<bool()> busy_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::chrono::steady_clock::time_point deadline_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace Services
