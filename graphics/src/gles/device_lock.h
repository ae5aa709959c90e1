#pragma once
// The device's recursive lock. A GL context is current on one thread at a time, so entering the
// outermost level makes the device's context current on the entering thread and leaving it
// releases the context again; nested levels cost nothing.

#include <functional>
#include <mutex>

namespace Graphics {

class DeviceLock {
 public:
  DeviceLock(std::function<void()> entered, std::function<void()> leaving)
      : entered_(std::move(entered)), leaving_(std::move(leaving)) {}
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

  void lock() {
    mutex_.lock();
    if (++depth_ == 1) {
      try {
        entered_();
      } catch (...) {
        --depth_;
        mutex_.unlock();
        throw;
      }
    }
  }
  void unlock() {
    if (depth_ == 1) leaving_();
    --depth_;
    mutex_.unlock();
  }

 private:
  std::recursive_mutex mutex_;
  int depth_ = 0;  // changed only by the thread that holds the mutex
  std::function<void()> entered_;
  std::function<void()> leaving_;
};

}  // namespace Graphics
