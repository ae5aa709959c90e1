#pragma once
// A recursive lock: the owning thread may lock it again and must unlock it as often.
// Gives mutual exclusion only; it never times out.

#include <mutex>

namespace Core {

class CriticalSection {
 public:
  CriticalSection() = default;
  virtual ~CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  virtual bool Lock() {
    mutex_.lock();
    return true;
  }
  virtual bool Unlock() {
    mutex_.unlock();
    return true;
  }

 private:
  std::recursive_mutex mutex_;
};

}  // namespace Core
