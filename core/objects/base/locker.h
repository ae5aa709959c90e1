#pragma once
// Holds a lock for the duration of a block.

#include "core/objects/base/critical_section.h"

namespace Core {

class Locker {
 public:
  explicit Locker(CriticalSection& lock) : lock_(lock) { lock_.Lock(); }
  virtual ~Locker() { lock_.Unlock(); }
  Locker(const Locker&) = delete;
  Locker& operator=(const Locker&) = delete;

 private:
  CriticalSection& lock_;
};

}  // namespace Core
