#include "core/content/shadings/gradient_stops_cache.h"

#include <algorithm>

#include "graphics/gradient_stop_collection.h"

namespace Core {

std::shared_ptr<Graphics::GradientStopCollection> GradientStopsCache::Find(float spacing) {
  const std::lock_guard<std::mutex> guard(lock_);
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == spacing; });
  return found == entries_.end() ? nullptr : found->second;
}

std::shared_ptr<Graphics::GradientStopCollection> GradientStopsCache::Store(
    float spacing, std::shared_ptr<Graphics::GradientStopCollection> stops) {
  if (!stops) return stops;
  const std::lock_guard<std::mutex> guard(lock_);
  for (const auto& entry : entries_) {
    if (entry.first == spacing) return entry.second;
  }
  entries_.emplace_back(spacing, stops);
  if (entries_.size() > kCapacity) entries_.pop_front();
  return stops;
}

void GradientStopsCache::Clear() {
  const std::lock_guard<std::mutex> guard(lock_);
  entries_.clear();
}

}  // namespace Core
