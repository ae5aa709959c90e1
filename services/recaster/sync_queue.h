#pragma once
// The conversion service's job queue: oldest first, shared by the bus calls and the worker. A
// stopped queue takes nothing in and gives nothing out; taking waits briefly for an element so
// that an idle taker does not spin.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <utility>

namespace Common {

template <typename T>
class SyncQueue {
 public:
  // How long a take waits for an element to arrive.
  static constexpr std::chrono::milliseconds kTakeWait{10};

  SyncQueue() = default;
  ~SyncQueue() { Stop(); }
  SyncQueue(const SyncQueue&) = delete;
  SyncQueue& operator=(const SyncQueue&) = delete;

  // Appends a copy; dropped silently once the queue is stopped.
  void Push(const T& element) {
    std::function<void()> pushed;
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return;
      elements_.push_back(element);
      pushed = onPush_;
    }
    arrived_.notify_all();
    if (pushed) pushed();
  }

  // Runs after each push, outside the queue's lock: a taker that does not wait here is told.
  void SetOnPush(std::function<void()> pushed) {
    std::lock_guard lock(mutex_);
    onPush_ = std::move(pushed);
  }

  // Takes the oldest element into `out`; false when the queue is stopped or stays empty for the
  // take's wait.
  bool TryPop(T& out) {
    return TryTake([](const T&) { return false; }, out);
  }

  // Takes the oldest element that `preferred` accepts, else the oldest of all; as TryPop otherwise.
  bool TryTake(const std::function<bool(const T&)>& preferred, T& out) {
    std::unique_lock lock(mutex_);
    if (stopped_) return false;
    if (!arrived_.wait_for(lock, kTakeWait, [this] { return stopped_ || !elements_.empty(); })) return false;
    if (stopped_) return false;
    auto chosen = elements_.begin();
    for (auto it = elements_.begin(); it != elements_.end(); ++it) {
      if (preferred(*it)) {
        chosen = it;
        break;
      }
    }
    out = *chosen;
    elements_.erase(chosen);
    return true;
  }

  // Takes the oldest element that `match` accepts into `out`, without waiting; false when none does.
  bool TryRemove(const std::function<bool(const T&)>& match, T& out) {
    std::lock_guard lock(mutex_);
    for (auto it = elements_.begin(); it != elements_.end(); ++it) {
      if (!match(*it)) continue;
      out = *it;
      elements_.erase(it);
      return true;
    }
    return false;
  }

  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return elements_.size();
  }

  // Empties the queue for good and wakes every waiting taker.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
      elements_.clear();
    }
    arrived_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::list<T> elements_;
  bool stopped_ = false;
  std::function<void()> onPush_;
};

}  // namespace Common
