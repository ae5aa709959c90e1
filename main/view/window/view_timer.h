#pragma once
// A repeating GUI-thread timer as the page manager needs it; the program binds it to the common
// timers, tests to a manual stand-in that fires on request.

namespace View {

class ViewTimer {
 public:
  virtual ~ViewTimer() = default;
  // Restarts the timer with the interval; 0 stops it.
  virtual void SetInterval(unsigned milliseconds) = 0;
};

}  // namespace View
