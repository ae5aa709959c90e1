#pragma once
// The drawn glyphs of one Type 3 font: each glyph at one size, origin phase (quarter pixels) and
// colour mode, kept as device pixels for the characters after it. One font keeps at most
// kFontBytes (all of them go when a glyph would pass it); together the caches of every font count
// in one program-wide total that the renderer's budget bounds (TrimAllTo), the fonts used longest
// ago giving up their glyphs first.
//
// Threads: every member may be called from any thread. Each thread keeps a small front of the
// glyphs it found last, of every font, so that drawing a glyph found before takes no lock and
// writes nothing others read (a font's use is marked only when the program-wide clock of uses
// has moved since). A miss, Store and Clear take the cache's lock; TrimAllTo takes the list's lock
// and then one cache's at a time; construction and destruction take the list's lock only. Glyphs
// are shared: one dropped while another thread draws it stays alive until that drawing ends, and
// a thread's front holds its glyphs until it replaces them (at most kFrontSets * kFrontWays small ones).

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "graphics/glyph_mask.h"

namespace Graphics {
class Bitmap;
}

namespace Core {

class Type3GlyphCache {
 public:
  static constexpr std::size_t kFontBytes = 16u << 20;
  // A thread's front: two-way sets of slots, and the largest glyph a slot keeps (larger ones pass
  // through one slot of their own).
  static constexpr std::size_t kFrontSets = 512;
  static constexpr std::size_t kFrontWays = 2;
  static constexpr std::size_t kFrontBytes = 2048;

  struct Key {
    std::int32_t glyph = 0;
    float a = 0, b = 0, c = 0, d = 0;  // glyph space to device, the linear part
    std::uint8_t phaseX = 0, phaseY = 0;
    bool ownColour = false;
    auto operator<=>(const Key&) const = default;
  };
  struct Glyph {
    // A glyph in its own colours: its pixels, with their corner relative to the origin's whole
    // pixel.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::shared_ptr<Graphics::Bitmap> pixels;
    // A glyph in the text's fill: the coverage the fill is laid through, placed as its own
    // corner says.
    Graphics::GlyphMask mask;
  };

  Type3GlyphCache();
  ~Type3GlyphCache();
  Type3GlyphCache(const Type3GlyphCache&) = delete;
  Type3GlyphCache& operator=(const Type3GlyphCache&) = delete;

  // The glyph kept under the key, null when none is. What it points to stays valid until this
  // thread's next Find or Store on any cache.
  const Glyph* Find(const Key& key);
  // Keeps the glyph, counting `bytes` for it, unless one is kept under the key already; answers
  // the glyph kept, valid as Find's answer is.
  const Glyph* Store(const Key& key, std::shared_ptr<const Glyph> glyph, std::size_t bytes);
  void Clear();
  std::size_t GetBytes() const;

  // What the caches of all fonts hold.
  static std::size_t GetTotalBytes();
  // Empties the caches of the fonts used longest ago until all of them hold at most `bytes`.
  static void TrimAllTo(std::size_t bytes);

 private:
  struct Entry {
    std::shared_ptr<const Glyph> glyph;
    std::size_t bytes = 0;
  };

  void ClearLocked();
  // Marks the cache used now; writes only when the clock of uses moved since it was last marked.
  void MarkUsed();
  // Puts the glyph in this thread's front and answers it.
  const Glyph* KeepInFront(const Key& key, const Entry& entry, std::uint64_t generation);

  // Never reused, so that a front's slot of a cache gone matches no later one.
  const std::uint64_t id_;
  mutable std::mutex lock_;
  std::map<Key, Entry> glyphs_;
  std::size_t bytes_ = 0;
  // Moves on whenever kept glyphs go, so that the fronts' copies of them are found again.
  std::atomic<std::uint64_t> generation_{0};
  // When the cache was last used, on the program-wide clock of uses.
  std::atomic<std::uint64_t> used_{0};
};

}  // namespace Core
