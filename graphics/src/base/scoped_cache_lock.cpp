#include "base/scoped_cache_lock.h"

#include <utility>

namespace Graphics {

ScopedCacheLock::ScopedCacheLock(std::shared_ptr<CacheHolder> holder) : holder_(std::move(holder)) {
  if (holder_) holder_->GetCacheLock().lock();
}

ScopedCacheLock::~ScopedCacheLock() {
  // Leave the lock before the holder may go with the last reference.
  if (holder_) holder_->GetCacheLock().unlock();
}

}  // namespace Graphics
