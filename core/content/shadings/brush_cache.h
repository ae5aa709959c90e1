#pragma once
// The last few brushes of one shading or pattern, by what they were made for: the transform
// from the brush's own space to device pixels, the visible device area where the brush depends
// on it, and the colour of an uncoloured pattern. A page that fills many shapes with one
// shading builds its brush once.
//
// Thread-safe: every operation takes the cache's lock. Brushes handed out are shared and never
// changed after they are stored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace Graphics {
class Brush;
struct Matrix;
}  // namespace Graphics

namespace Core {

class BrushCache {
 public:
  struct Key {
    std::array<float, 6> transform{};
    std::array<float, 4> area{};
    std::uint32_t color = 0;

    bool operator==(const Key& other) const = default;
  };
  static Key MakeKey(const Graphics::Matrix& transform);

  static constexpr std::size_t kCapacity = 8;

  // The brush stored for the key, or null; counts a hit or a miss.
  std::shared_ptr<Graphics::Brush> Find(const Key& key);
  // Keeps the brush, dropping the oldest beyond the capacity.
  void Store(const Key& key, std::shared_ptr<Graphics::Brush> brush);
  void Clear();

  std::size_t GetHits() const;
  std::size_t GetMisses() const;

 private:
  mutable std::mutex lock_;
  std::deque<std::pair<Key, std::shared_ptr<Graphics::Brush>>> entries_;
  std::size_t hits_ = 0;
  std::size_t misses_ = 0;
};

}  // namespace Core
