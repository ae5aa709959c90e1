#pragma once
// A timer service driven by hand, for tests: time moves only in Advance. Each period that ends
// queues a tick, as a system timer posts its message; Deliver hands the queued ticks to their
// sinks in order, so a test can act between a tick being queued and its delivery.

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

#include "platform/timer_service.h"

namespace Platform {

class ManualTimerService : public TimerService {
 public:
  void Set(int id, unsigned milliseconds, Sink sink) override;
  void Kill(int id) override;

  // Moves the clock by `milliseconds`, queueing one tick for each period that ends (a timer
  // queues at most one tick until it is delivered, as system timers coalesce), then delivers.
  void Advance(std::uint64_t milliseconds);
  // Moves the clock without delivering.
  void Elapse(std::uint64_t milliseconds);
  // Delivers the queued ticks in the order they were queued; returns how many.
  int Deliver();

  // Timers set and not killed.
  int ActiveCount() const;
  // The period of timer `id`, 0 when it is not set.
  unsigned PeriodOf(int id) const;

 private:
  struct Entry {
    unsigned period = 0;
    std::uint64_t due = 0;
    Sink sink;
    bool queued = false;
  };
  struct Queued {
    int id;
    Sink sink;
  };
  mutable std::mutex mutex_;
  std::uint64_t now_ = 0;
  std::map<int, Entry> timers_;
  std::deque<Queued> queue_;
};

}  // namespace Platform
