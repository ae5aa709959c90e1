#pragma once
// The system timers behind the common foundation's timers, without a window system in sight: the
// application installs the GUI thread's service at start-up, tests install a manual one.
// A service delivers each tick by calling the sink given with the timer, on the thread that owns
// the service's timers (the GUI thread); an id set again restarts its period.

#include <functional>
#include <memory>

namespace Platform {

class TimerService {
 public:
  using Sink = std::function<void(int id)>;

  virtual ~TimerService() = default;
  // Starts (or restarts) timer `id` with a period of `milliseconds` (> 0).
  virtual void Set(int id, unsigned milliseconds, Sink sink) = 0;
  // Stops timer `id`; unknown ids are ignored. A tick already on its way may still arrive.
  virtual void Kill(int id) = 0;

  // The installed service, or null: timers started without one never tick.
  static std::shared_ptr<TimerService> Current();
  // Installs `service` (null uninstalls) and returns the previous one.
  static std::shared_ptr<TimerService> Install(std::shared_ptr<TimerService> service);
};

}  // namespace Platform
