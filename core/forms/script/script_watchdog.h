#pragma once
// Stops a script that runs past its time budget: a thread of its own waits for the deadline of
// the armed run and then asks the isolate to terminate execution. Disarming happens under the same
// lock as the firing, so a run that has ended is never terminated afterwards.

#include <v8.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace JavaScript {

class ScriptWatchdog {
 public:
  explicit ScriptWatchdog(v8::Isolate* isolate);
  ~ScriptWatchdog();
  ScriptWatchdog(const ScriptWatchdog&) = delete;
  ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

  void Arm(std::chrono::milliseconds budget);
  // Whether the armed run was terminated.
  bool Disarm();
  // The armed run's time left (none once it is up); zero when no run is armed.
  std::chrono::milliseconds Left();
  // Whether the armed run's time is up: host code that loops checks it, since a termination only
  // takes effect once control is back in the script.
  bool Fired() const { return fired_; }
  // Stops the armed run's clock while the user answers a dialog, and starts it again with the
  // time that was left. Nothing when no run is armed.
  void Pause();
  void Resume();

 private:
  void Watch();

  v8::Isolate* isolate_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::optional<std::chrono::steady_clock::duration> left_;
  std::atomic<bool> fired_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace JavaScript
