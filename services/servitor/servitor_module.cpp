/*
 * Counts locks and lets a watcher thread call `onIdle` at most once, when the count has stayed at
 * zero for the linger time.
 */
#include "services/servitor/servitor_module.h"

namespace Servitor {

ServitorModule::ServitorModule(std::chrono::milliseconds linger, std::function<void()> onIdle)
    : linger_(linger), onIdle_(std::move(onIdle)), idleSince_(std::chrono::steady_clock::now()) {
  thread_ = std::thread([this] { Run(); });
}

ServitorModule::~ServitorModule() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

long ServitorModule::Lock() {
  std::lock_guard lock(mutex_);
  return ++count_;
}

long ServitorModule::Unlock() {
  long count = 0;
  {
    std::lock_guard lock(mutex_);
    count = --count_;
    // Each return to zero restarts the wait: with a linger of 1000 ms, a last unlock at 5.0 s
    // moves the deadline to 6.0 s.
    if (count == 0) idleSince_ = std::chrono::steady_clock::now();
  }
  changed_.notify_all();
  return count;
}

void ServitorModule::Run() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    if (count_ > 0) {
      changed_.wait(lock);
      continue;
    }
    const auto deadline = idleSince_ + linger_;
    if (std::chrono::steady_clock::now() >= deadline) {
      ending_ = true;
      // Released first, so that a callback leading to Lock or Unlock cannot deadlock on the mutex.
      lock.unlock();
      onIdle_();
      return;
    }
    changed_.wait_until(lock, deadline);
  }
}

}  // namespace Servitor
