#pragma once
// A timer for any object, without a window of its own: every timer of the process is registered
// with one process-wide timer table under an id that is never reused, and each tick of the
// installed Platform::TimerService reaches the handler of the timer that owns the id. A tick for
// an id whose timer is gone is dropped.
//
// Start and destruction may come from any thread: the service carries them to the GUI thread, and
// a destruction waits for a tick being handled at that moment.

#include "common/timers/timer_event_handler.h"

namespace Common {

class Timer {
 public:
  // Binds `handler` (not owned) and registers the timer, stopped.
  explicit Timer(TimerEventHandler* handler);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Stops the timer if it runs, then starts it with a period of `milliseconds`; 0 only stops it.
  void Start(unsigned milliseconds);

  bool IsRunning() const { return running_; }
  int Id() const { return id_; }
  TimerEventHandler* Handler() const { return handler_; }

 private:
  TimerEventHandler* handler_;
  bool running_ = false;
  int id_;
};

}  // namespace Common
