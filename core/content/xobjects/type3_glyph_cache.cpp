#include "core/content/xobjects/type3_glyph_cache.h"

#include <algorithm>
#include <vector>

namespace Core {

namespace {

struct Type3CacheList {
  std::mutex lock;
  std::vector<Type3GlyphCache*> caches;
};

// Never destroyed: fonts may go while the program's statics are torn down.
Type3CacheList& AllType3Caches() {
  static Type3CacheList* const list = new Type3CacheList;
  return *list;
}

std::atomic<std::size_t> type3TotalBytes{0};
std::atomic<std::uint64_t> type3UseClock{0};

}  // namespace

Type3GlyphCache::Type3GlyphCache() {
  Type3CacheList& list = AllType3Caches();
  std::lock_guard hold(list.lock);
  list.caches.push_back(this);
}

Type3GlyphCache::~Type3GlyphCache() {
  Type3CacheList& list = AllType3Caches();
  std::lock_guard hold(list.lock);
  list.caches.erase(std::remove(list.caches.begin(), list.caches.end(), this), list.caches.end());
  type3TotalBytes.fetch_sub(bytes_);
}

std::shared_ptr<const Type3GlyphCache::Glyph> Type3GlyphCache::Find(const Key& key) {
  used_.store(++type3UseClock, std::memory_order_relaxed);
  std::lock_guard hold(lock_);
  const auto found = glyphs_.find(key);
  return found == glyphs_.end() ? nullptr : found->second;
}

void Type3GlyphCache::Store(const Key& key, std::shared_ptr<const Glyph> glyph, std::size_t bytes) {
  if (!glyph) return;
  used_.store(++type3UseClock, std::memory_order_relaxed);
  std::lock_guard hold(lock_);
  if (bytes_ + bytes > kFontBytes) ClearLocked();
  if (glyphs_.emplace(key, std::move(glyph)).second) {
    bytes_ += bytes;
    type3TotalBytes.fetch_add(bytes);
  }
}

void Type3GlyphCache::Clear() {
  std::lock_guard hold(lock_);
  ClearLocked();
}

void Type3GlyphCache::ClearLocked() {
  glyphs_.clear();
  type3TotalBytes.fetch_sub(bytes_);
  bytes_ = 0;
}

std::size_t Type3GlyphCache::GetBytes() const {
  std::lock_guard hold(lock_);
  return bytes_;
}

std::size_t Type3GlyphCache::GetTotalBytes() { return type3TotalBytes.load(); }

void Type3GlyphCache::TrimAllTo(std::size_t bytes) {
  Type3CacheList& list = AllType3Caches();
  std::lock_guard hold(list.lock);
  std::vector<Type3GlyphCache*> byUse = list.caches;
  std::sort(byUse.begin(), byUse.end(), [](const Type3GlyphCache* x, const Type3GlyphCache* y) {
    return x->used_.load(std::memory_order_relaxed) < y->used_.load(std::memory_order_relaxed);
  });
  for (Type3GlyphCache* cache : byUse) {
    if (type3TotalBytes.load() <= bytes) return;
    cache->Clear();
  }
}

}  // namespace Core
