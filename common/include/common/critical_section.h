#pragma once
// A lock of one process that its owning thread may take again: it is free for other threads once
// the owner has unlocked it as often as it locked it. Waiting has no time-out. Destroying it while
// a thread holds it is not allowed.

#include <mutex>

#include "common/sync_object.h"

namespace Common {

class CriticalSection : public SyncObject {
 public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  bool Lock() override {
    mutex_.lock();
    return true;
  }
  bool Unlock() override {
    mutex_.unlock();
    return true;
  }

 private:
  std::recursive_mutex mutex_;
};

}  // namespace Common
