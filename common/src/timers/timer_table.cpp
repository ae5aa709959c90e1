#include "timers/timer_table.h"

#include "common/timers/timer.h"

namespace Common {

TimerTable& TimerTable::Instance() {
  // Never destroyed: ticks and timer destructions may still arrive while statics are torn down.
  static TimerTable* table = new TimerTable;
  return *table;
}

int TimerTable::Register(Timer* timer) {
  std::lock_guard lock(mutex_);
  const int id = nextId_++;
  timers_[id] = timer;
  return id;
}

void TimerTable::Unregister(int id) {
  std::lock_guard lock(mutex_);
  timers_.erase(id);
}

void TimerTable::Dispatch(int id) {
  std::lock_guard lock(mutex_);
  auto found = timers_.find(id);
  if (found == timers_.end()) return;
  Timer* timer = found->second;
  if (TimerEventHandler* handler = timer->Handler()) handler->OnTimer(*timer);
}

}  // namespace Common
