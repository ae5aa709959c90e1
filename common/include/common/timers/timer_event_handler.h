#pragma once

namespace Common {

class Timer;

// What a timer calls on every tick, on the GUI thread.
class TimerEventHandler {
 public:
  virtual ~TimerEventHandler() = default;
  virtual void OnTimer(Timer& timer) = 0;
};

}  // namespace Common
