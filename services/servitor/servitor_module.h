#pragma once
// The engine process's lock count: every bus call, running job and mail hand-over holds a lock.
// `onIdle` runs on the module's own thread once no lock has been held for `linger`, so the process
// ends shortly after its last piece of work, and never while a job runs.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Servitor {

class ServitorModule {
 public:
  ServitorModule(std::chrono::milliseconds linger, std::function<void()> onIdle);
  // Stops the watch without calling `onIdle`.
  ~ServitorModule();
  ServitorModule(const ServitorModule&) = delete;
  ServitorModule& operator=(const ServitorModule&) = delete;

  // Each returns the new count.
  long Lock();
  long Unlock();

  // Holds one lock for its lifetime.
  class LockHolder {
   public:
    explicit LockHolder(ServitorModule* module) : module_(module) {
      if (module_) module_->Lock();
    }
    ~LockHolder() {
      if (module_) module_->Unlock();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

   private:
    ServitorModule* module_;
  };

 private:
  void Run();

  const std::chrono::milliseconds linger_;
  const std::function<void()> onIdle_;
  std::mutex mutex_;
  std::condition_variable changed_;
  long count_ = 0;
  std::chrono::steady_clock::time_point idleSince_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace Servitor
