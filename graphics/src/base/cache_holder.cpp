#include "graphics/cache_holder.h"

#include <utility>

namespace Graphics {

CacheBase::~CacheBase() = default;

CacheHolder::CacheHolder() = default;

CacheHolder::~CacheHolder() { ClearCaches(); }

void CacheHolder::SetCache(std::int32_t key, std::shared_ptr<CacheBase> entry) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  entries_[key] = std::move(entry);
}

std::shared_ptr<CacheBase> CacheHolder::GetCache(std::int32_t key) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : found->second;
}

void CacheHolder::ClearCaches() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  entries_.clear();
}

}  // namespace Graphics
