#pragma once
// A mutex of four bytes where std::mutex takes forty: every page of an open document holds
// several locks, and a long document holds thousands of pages. Meets Lockable (std::lock_guard,
// std::unique_lock, std::try_to_lock); not recursive. A thread that finds it held sleeps in the
// kernel until it is released (std::atomic::wait), as it would on std::mutex.

#include <atomic>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace Core {

class CompactMutex {
 public:
  CompactMutex() = default;
#if defined(__SANITIZE_THREAD__)
  ~CompactMutex() { __tsan_mutex_destroy(this, 0); }
#endif
  CompactMutex(const CompactMutex&) = delete;
  CompactMutex& operator=(const CompactMutex&) = delete;

  void lock() {
    Announce(kLocking, 0);
    int free = kFree;
    if (!state_.compare_exchange_strong(free, kHeld, std::memory_order_acquire, std::memory_order_relaxed)) {
      // Marked as waited for before sleeping, so that the holder's unlock wakes a sleeper.
      while (state_.exchange(kWaited, std::memory_order_acquire) != kFree)
        state_.wait(kWaited, std::memory_order_relaxed);
    }
    Announce(kLocked, 0);
  }

  bool try_lock() {
    Announce(kLocking, kTry);
    int free = kFree;
    const bool taken =
        state_.compare_exchange_strong(free, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
    Announce(kLocked, taken ? kTry : kTry | kTryFailed);
    return taken;
  }

  void unlock() {
    Announce(kUnlocking, 0);
    const bool waited = state_.exchange(kFree, std::memory_order_release) == kWaited;
    Announce(kUnlocked, 0);
    if (waited) state_.notify_one();
  }

 private:
  // The thread sanitizer checks these as it checks std::mutex (races and lock order); elsewhere
  // nothing.
  enum Step { kLocking, kLocked, kUnlocking, kUnlocked };
#if defined(__SANITIZE_THREAD__)
  static constexpr unsigned kTry = __tsan_mutex_try_lock;
  static constexpr unsigned kTryFailed = __tsan_mutex_try_lock_failed;
  void Announce(Step step, unsigned flags) {
    switch (step) {
      case kLocking: __tsan_mutex_pre_lock(this, flags); break;
      case kLocked: __tsan_mutex_post_lock(this, flags, 0); break;
      case kUnlocking: __tsan_mutex_pre_unlock(this, flags); break;
      case kUnlocked: __tsan_mutex_post_unlock(this, flags); break;
    }
  }
#else
  static constexpr unsigned kTry = 0;
  static constexpr unsigned kTryFailed = 0;
  static void Announce(Step, unsigned) {}
#endif
  // kWaited: held, and another thread may be asleep waiting for it.
  enum State : int { kFree = 0, kHeld = 1, kWaited = 2 };
  std::atomic<int> state_{kFree};
};

}  // namespace Core
