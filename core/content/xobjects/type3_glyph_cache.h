#pragma once
// The drawn glyphs of one Type 3 font: each glyph at one size, origin phase (quarter pixels) and
// colour mode, kept as device pixels for the characters after it. One font keeps at most
// kFontBytes (all of them go when a glyph would pass it); together the caches of every font count
// in one program-wide total that the renderer's budget bounds (TrimAllTo), the fonts used longest
// ago giving up their glyphs first.
//
// Threads: every member may be called from any thread. A cache's own operations take its lock;
// TrimAllTo takes the list's lock and then one cache's at a time; construction and destruction
// take the list's lock only. Glyphs are shared: one dropped while another thread draws it stays
// alive until that drawing ends.

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace Graphics {
class Bitmap;
}

namespace Core {

class Type3GlyphCache {
 public:
  static constexpr std::size_t kFontBytes = 16u << 20;

  struct Key {
    std::int32_t glyph = 0;
    float a = 0, b = 0, c = 0, d = 0;  // glyph space to device, the linear part
    std::uint8_t phaseX = 0, phaseY = 0;
    bool ownColour = false;
    auto operator<=>(const Key&) const = default;
  };
  struct Glyph {
    std::int32_t left = 0;  // the bitmap's corner relative to the origin's whole pixel
    std::int32_t top = 0;
    std::shared_ptr<Graphics::Bitmap> pixels;
  };

  Type3GlyphCache();
  ~Type3GlyphCache();
  Type3GlyphCache(const Type3GlyphCache&) = delete;
  Type3GlyphCache& operator=(const Type3GlyphCache&) = delete;

  std::shared_ptr<const Glyph> Find(const Key& key);
  // Keeps the glyph, counting `bytes` for it, unless one is kept under the key already.
  void Store(const Key& key, std::shared_ptr<const Glyph> glyph, std::size_t bytes);
  void Clear();
  std::size_t GetBytes() const;

  // What the caches of all fonts hold.
  static std::size_t GetTotalBytes();
  // Empties the caches of the fonts used longest ago until all of them hold at most `bytes`.
  static void TrimAllTo(std::size_t bytes);

 private:
  void ClearLocked();

  mutable std::mutex lock_;
  std::map<Key, std::shared_ptr<const Glyph>> glyphs_;
  std::size_t bytes_ = 0;
  // When the cache was last used, on the program-wide clock of uses.
  std::atomic<std::uint64_t> used_{0};
};

}  // namespace Core
