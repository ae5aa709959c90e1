#pragma once
// The process-wide table of timers by id. It lives until the process ends and has no owner window,
// so no window's end can take the timers with it.

#include <map>
#include <mutex>

namespace Common {

class Timer;

class TimerTable {
 public:
  static TimerTable& Instance();

  // Registers `timer` under a fresh id and returns it.
  int Register(Timer* timer);
  void Unregister(int id);
  // Calls the handler of timer `id`; ignores ids no longer registered.
  void Dispatch(int id);

 private:
  // Recursive: a handler may start, stop, create or destroy timers while it is called, and a
  // destruction on another thread waits for the handler to return.
  std::recursive_mutex mutex_;
  std::map<int, Timer*> timers_;
  int nextId_ = 1;
};

}  // namespace Common
