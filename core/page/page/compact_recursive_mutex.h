#pragma once
// A recursive mutex of sixteen bytes where std::recursive_mutex takes forty (see CompactMutex):
// the thread that holds it may take it again, and releases it once it has unlocked it as often.

#include <atomic>
#include <cstdint>
#include <thread>

#include "core/page/page/compact_mutex.h"

namespace Core {

class CompactRecursiveMutex {
 public:
  CompactRecursiveMutex() = default;
  CompactRecursiveMutex(const CompactRecursiveMutex&) = delete;
  CompactRecursiveMutex& operator=(const CompactRecursiveMutex&) = delete;

  void lock() {
    const std::thread::id self = std::this_thread::get_id();
    if (HeldBy(self)) {
      ++depth_;
      return;
    }
    mutex_.lock();
    Take(self);
  }

  bool try_lock() {
    const std::thread::id self = std::this_thread::get_id();
    if (HeldBy(self)) {
      ++depth_;
      return true;
    }
    if (!mutex_.try_lock()) return false;
    Take(self);
    return true;
  }

  void unlock() {
    if (--depth_ > 0) return;
    owner_.store(std::thread::id(), std::memory_order_relaxed);
    mutex_.unlock();
  }

 private:
  // Only the holder ever writes its own id here, so a thread reads its id only while it holds the
  // mutex: the order of other threads' writes does not matter.
  bool HeldBy(std::thread::id self) const { return owner_.load(std::memory_order_relaxed) == self; }
  void Take(std::thread::id self) {
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
  }

  CompactMutex mutex_;
  // How often the holder has taken it; read and written by the holder only.
  std::uint32_t depth_ = 0;
  std::atomic<std::thread::id> owner_{};
};

}  // namespace Core
