#pragma once
// The gradient stops one shading made lately, by the spacing of their positions. The brushes of
// a shading made for different transforms (each placement of it, each band of a page) mostly
// have the same spacing, and then share one stop collection instead of each holding up to a
// thousand stops of its own.
//
// Thread-safe: every operation takes the cache's lock. A collection handed out never changes.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace Graphics {
class GradientStopCollection;
}  // namespace Graphics

namespace Core {

class GradientStopsCache {
 public:
  static constexpr std::size_t kCapacity = 4;

  // The collection kept for `spacing`, or null.
  std::shared_ptr<Graphics::GradientStopCollection> Find(float spacing);
  // Keeps `stops` for `spacing`, dropping the oldest beyond the capacity, and returns what is
  // kept: a collection stored meanwhile by another thread wins, so that both share it.
  std::shared_ptr<Graphics::GradientStopCollection> Store(float spacing,
                                                          std::shared_ptr<Graphics::GradientStopCollection> stops);
  void Clear();

 private:
  std::mutex lock_;
  std::deque<std::pair<float, std::shared_ptr<Graphics::GradientStopCollection>>> entries_;
};

}  // namespace Core
