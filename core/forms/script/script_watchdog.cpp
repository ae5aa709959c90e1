/*
 * Keeps one thread asleep until an armed deadline passes, then terminates the isolate's execution
 * from there. Arm, Pause and Resume change the deadline under the lock and then wake the thread,
 * which waits anew for the current one. While a run is paused, its remaining time is held in place
 * of a deadline.
 */
#include "core/forms/script/script_watchdog.h"

#include <algorithm>

namespace JavaScript {

// The thread starts last, as thread_ is the last member declared, so Watch finds the lock and
// flags already constructed.
ScriptWatchdog::ScriptWatchdog(v8::Isolate* isolate) : isolate_(isolate), thread_([this] { Watch(); }) {}

ScriptWatchdog::~ScriptWatchdog() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ScriptWatchdog::Arm(std::chrono::milliseconds budget) {
  {
    std::lock_guard guard(lock_);
    deadline_ = std::chrono::steady_clock::now() + budget;
    fired_ = false;
  }
  changed_.notify_all();
}

bool ScriptWatchdog::Disarm() {
  std::lock_guard guard(lock_);
  deadline_.reset();
  left_.reset();
  return fired_;
}

std::chrono::milliseconds ScriptWatchdog::Left() {
  std::lock_guard guard(lock_);
  std::chrono::steady_clock::duration left{};
  if (deadline_) left = *deadline_ - std::chrono::steady_clock::now();
  if (left_) left = *left_;
  return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(left), std::chrono::milliseconds(0));
}

void ScriptWatchdog::Pause() {
  {
    std::lock_guard guard(lock_);
    if (!deadline_) return;
    // Negative if the deadline has passed but not yet fired; Resume then sets a deadline in the
    // past and the run is terminated promptly.
    left_ = *deadline_ - std::chrono::steady_clock::now();
    deadline_.reset();
  }
  changed_.notify_all();
}

void ScriptWatchdog::Resume() {
  {
    std::lock_guard guard(lock_);
    if (!left_) return;
    deadline_ = std::chrono::steady_clock::now() + *left_;
    left_.reset();
  }
  changed_.notify_all();
}

void ScriptWatchdog::Watch() {
  std::unique_lock guard(lock_);
  while (!stopping_) {
    if (!deadline_) {
      changed_.wait(guard);
      continue;
    }
    const auto deadline = *deadline_;
    // A timeout counts only if the deadline is still the one waited for, not one replaced or
    // cleared meanwhile.
    if (changed_.wait_until(guard, deadline) == std::cv_status::timeout && deadline_ == deadline) {
      isolate_->TerminateExecution();  // safe from any thread
      fired_ = true;
      deadline_.reset();
    }
  }
}

}  // namespace JavaScript
