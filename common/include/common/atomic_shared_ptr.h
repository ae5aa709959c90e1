#pragma once
// A shared pointer that threads load and replace without a lock of their own: readers get a
// snapshot that stays valid while they hold it, writers publish a new one.
//
// Over std::atomic<std::shared_ptr>, except under ThreadSanitizer: libstdc++ 12 guards the
// pointer with a lock bit that it releases with relaxed order after a load, which the sanitizer
// reports as a race on every later store. There a mutex stands in, so that the sanitizer checks
// the callers and not the library's guard.

#include <atomic>
#include <memory>
#include <mutex>

#if defined(__SANITIZE_THREAD__)
#define KELO_ATOMIC_SHARED_PTR_LOCKED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KELO_ATOMIC_SHARED_PTR_LOCKED 1
#endif
#endif

namespace Common {

template <class T>
class AtomicSharedPtr {
 public:
  AtomicSharedPtr() = default;
  explicit AtomicSharedPtr(std::shared_ptr<T> value) : value_(std::move(value)) {}
  AtomicSharedPtr(const AtomicSharedPtr&) = delete;
  AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

#ifdef KELO_ATOMIC_SHARED_PTR_LOCKED
  std::shared_ptr<T> load() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void store(std::shared_ptr<T> value) {
    std::lock_guard lock(mutex_);
    value_.swap(value);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
#else
  std::shared_ptr<T> load() const { return value_.load(std::memory_order_acquire); }
  void store(std::shared_ptr<T> value) { value_.store(std::move(value), std::memory_order_release); }

 private:
  std::atomic<std::shared_ptr<T> > value_;
#endif
};

}  // namespace Common
