#pragma once
// A mutex of four bytes where std::mutex takes forty: every page of an open document holds
// several locks, and a long document holds thousands of pages. Meets Lockable (std::lock_guard,
// std::unique_lock, std::try_to_lock); not recursive. A thread that finds it held sleeps in the
// kernel until it is released (std::atomic::wait), as it would on std::mutex.

#include <atomic>

namespace Core {

class CompactMutex {
 public:
  CompactMutex() = default;
  CompactMutex(const CompactMutex&) = delete;
  CompactMutex& operator=(const CompactMutex&) = delete;

  void lock() {
    int free = kFree;
    if (state_.compare_exchange_strong(free, kHeld, std::memory_order_acquire, std::memory_order_relaxed)) return;
    // Marked as waited for before sleeping, so that the holder's unlock wakes a sleeper.
    while (state_.exchange(kWaited, std::memory_order_acquire) != kFree)
      state_.wait(kWaited, std::memory_order_relaxed);
  }

  bool try_lock() {
    int free = kFree;
    return state_.compare_exchange_strong(free, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
  }

  void unlock() {
    if (state_.exchange(kFree, std::memory_order_release) == kWaited) state_.notify_one();
  }

 private:
  // kWaited: held, and another thread may be asleep waiting for it.
  enum State : int { kFree = 0, kHeld = 1, kWaited = 2 };
  std::atomic<int> state_{kFree};
};

}  // namespace Core
