#pragma once
// Converted copies of a bitmap source (a system-memory bitmap, a texture) that the back ends keep
// beside the source. Each back end owns one cache key; an entry lives under its owner's key until
// the source changes (ClearCaches) or is destroyed.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace Graphics {

// Base of every cache entry.
class CacheBase {
 public:
  virtual ~CacheBase();
};

class CacheHolder {
 public:
  CacheHolder();
  CacheHolder(const CacheHolder&) = delete;
  CacheHolder& operator=(const CacheHolder&) = delete;

  // Stores `entry` under `key`, replacing what was there.
  void SetCache(std::int32_t key, std::shared_ptr<CacheBase> entry);
  // The entry under `key`, or an empty pointer.
  std::shared_ptr<CacheBase> GetCache(std::int32_t key) const;
  // Drops every entry. Every change of the source's pixels or palette calls it.
  void ClearCaches();

  // The holder's recursive lock. A back end holds it (through ScopedCacheLock) around looking up
  // and rebuilding its entry, so that two threads never build the same copy twice.
  std::recursive_mutex& GetCacheLock() const { return lock_; }

 protected:
  // Not virtual: the holder is a base of bitmap sources, whose destructors clear the caches first.
  ~CacheHolder();

 private:
  mutable std::recursive_mutex lock_;
  std::map<std::int32_t, std::shared_ptr<CacheBase>> entries_;
};

}  // namespace Graphics
