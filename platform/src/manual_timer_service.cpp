#include "platform/manual_timer_service.h"

#include <limits>
#include <vector>

namespace Platform {

void ManualTimerService::Set(int id, unsigned milliseconds, Sink sink) {
  if (milliseconds == 0) return;
  std::lock_guard lock(mutex_);
  Entry& entry = timers_[id];
  entry.period = milliseconds;
  entry.due = now_ + milliseconds;
  entry.sink = std::move(sink);
}

void ManualTimerService::Kill(int id) {
  std::lock_guard lock(mutex_);
  timers_.erase(id);
}

void ManualTimerService::Elapse(std::uint64_t milliseconds) {
  std::lock_guard lock(mutex_);
  const std::uint64_t end = milliseconds > std::numeric_limits<std::uint64_t>::max() - now_
                                ? std::numeric_limits<std::uint64_t>::max()
                                : now_ + milliseconds;
  for (auto& [id, entry] : timers_) {
    if (entry.due > end) continue;
    if (!entry.queued) {
      entry.queued = true;
      queue_.push_back({id, entry.sink});
    }
    // The periods that ended meanwhile fold into the one queued tick.
    entry.due += (end - entry.due) / entry.period * entry.period + entry.period;
  }
  now_ = end;
}

int ManualTimerService::Deliver() {
  std::deque<Queued> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(queue_);
    for (const Queued& q : ready) {
      auto found = timers_.find(q.id);
      if (found != timers_.end()) found->second.queued = false;
    }
  }
  // Sinks run unlocked: a handler may start and stop timers.
  for (Queued& q : ready) q.sink(q.id);
  return static_cast<int>(ready.size());
}

void ManualTimerService::Advance(std::uint64_t milliseconds) {
  Elapse(milliseconds);
  Deliver();
}

int ManualTimerService::ActiveCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(timers_.size());
}

unsigned ManualTimerService::PeriodOf(int id) const {
  std::lock_guard lock(mutex_);
  auto found = timers_.find(id);
  return found == timers_.end() ? 0 : found->second.period;
}

}  // namespace Platform
