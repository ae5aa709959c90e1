#include "core/content/shadings/brush_cache.h"

#include <algorithm>

#include "graphics/brush.h"
#include "graphics/matrix.h"

namespace Core {

BrushCache::Key BrushCache::MakeKey(const Graphics::Matrix& transform) {
  Key key;
  key.transform = {transform.a, transform.b, transform.c, transform.d, transform.e, transform.f};
  return key;
}

std::shared_ptr<Graphics::Brush> BrushCache::Find(const Key& key) {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
  if (found == entries_.end()) {
    ++misses_;
    return nullptr;
  }
  ++hits_;
  return found->second;
}

void BrushCache::Store(const Key& key, std::shared_ptr<Graphics::Brush> brush) {
  if (!brush) return;
  const std::lock_guard<std::mutex> guard(lock_);
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(brush);
      return;
    }
  }
  entries_.emplace_back(key, std::move(brush));
  if (entries_.size() > kCapacity) entries_.pop_front();
}

void BrushCache::Clear() {
  const std::lock_guard<std::mutex> guard(lock_);
  entries_.clear();
}

std::size_t BrushCache::GetHits() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return hits_;
}

std::size_t BrushCache::GetMisses() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return misses_;
}

}  // namespace Core
