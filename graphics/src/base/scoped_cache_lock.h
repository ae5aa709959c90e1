#pragma once
// Holds a cache holder's recursive lock (and the holder itself) for the scope: a back end takes it
// around looking up its entry and building a missing one. Taking it again on the same thread does
// not block; the lock is released when the outermost one ends. Lock order: the cache holder's lock
// before a device lock.

#include <memory>

#include "graphics/cache_holder.h"

namespace Graphics {

class ScopedCacheLock {
 public:
  explicit ScopedCacheLock(std::shared_ptr<CacheHolder> holder);
  ~ScopedCacheLock();
  ScopedCacheLock(const ScopedCacheLock&) = delete;
  ScopedCacheLock& operator=(const ScopedCacheLock&) = delete;

 private:
  std::shared_ptr<CacheHolder> holder_;
};

}  // namespace Graphics
