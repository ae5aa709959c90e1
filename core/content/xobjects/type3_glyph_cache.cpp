/*
 * Looks a glyph up first in the calling thread's own front, then under the lock in the font's map,
 * and copies what the map gives into the front. A front slot counts only while its cache id and
 * generation both match, so emptying a cache makes other threads' copies stale without touching
 * them. The byte total, the clock of uses and the list of caches belong to the whole program;
 * trimming goes through the list by last use. The list's lock is taken before a cache's, never
 * after it.
 */
#include "core/content/xobjects/type3_glyph_cache.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The sum of bytes_ over the living caches: a change to one must be matched in the other.
std::atomic<std::size_t> type3TotalBytes{0};
// Moves on with every miss, store and trim: a font found in a front since it last moved is as
// recent as the newest use.
std::atomic<std::uint64_t> type3UseClock{1};
std::atomic<std::uint64_t> type3CacheIds{0};

// Cache ids start at 1, so an unfilled slot, with cache 0, matches no font. The slot shares
// ownership, which keeps its glyph alive after the map drops it.
struct FrontSlot {
  std::uint64_t cache = 0;
  std::uint64_t generation = 0;
  Type3GlyphCache::Key key;
  std::shared_ptr<const Type3GlyphCache::Glyph> glyph;
};

struct FrontSet {
  std::array<FrontSlot, Type3GlyphCache::kFrontWays> ways;
  // The way to fill next: the one not used last.
  std::uint8_t victim = 0;
};

struct Front {
  std::array<FrontSet, Type3GlyphCache::kFrontSets> sets;
  FrontSlot large;
};

// Made on the thread's first Type 3 glyph: most threads draw none.
Front& ThisThreadsFront() {
  thread_local std::unique_ptr<Front> front;
  if (!front) front = std::make_unique<Front>();
  return *front;
}

// Only picks the set: Find still compares the whole key, so a collision costs a slot and never
// gives a wrong glyph. Floats enter by their bits, so 0.0 and -0.0, though equal as keys, may pick
// different sets; that costs at most a look in the map.
std::size_t SlotOf(std::uint64_t cache, const Type3GlyphCache::Key& key) {
  std::uint64_t mixed = cache * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.glyph);
  for (const float v : {key.a, key.b, key.c, key.d}) {
    mixed = (mixed ^ std::bit_cast<std::uint32_t>(v)) * 0xBF58476D1CE4E5B9ull;
  }
  // The fields take separate bits: phases 3 and 2 with ownColour set give 3 + 512 + 65536 = 66051.
  mixed ^= key.phaseX | std::uint64_t{key.phaseY} << 8 | std::uint64_t{key.ownColour} << 16;
  mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(mixed ^ mixed >> 31) % Type3GlyphCache::kFrontSets;
}

}  // namespace

Type3GlyphCache::Type3GlyphCache() : id_(++type3CacheIds) {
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

void Type3GlyphCache::MarkUsed() {
  const std::uint64_t now = type3UseClock.load(std::memory_order_relaxed);
  if (used_.load(std::memory_order_relaxed) != now) used_.store(now, std::memory_order_relaxed);
}

const Type3GlyphCache::Glyph* Type3GlyphCache::KeepInFront(const Key& key, const Entry& entry,
                                                           std::uint64_t generation) {
  Front& front = ThisThreadsFront();
  FrontSlot* slot = &front.large;
  // A glyph of 2049 bytes goes to the large slot, which Find does not search: the slot only keeps
  // the answer alive, and each later use takes the lock again.
  if (entry.bytes <= kFrontBytes) {
    FrontSet& set = front.sets[SlotOf(id_, key)];
    slot = &set.ways[set.victim];
    set.victim = static_cast<std::uint8_t>((set.victim + 1) % kFrontWays);
  }
  *slot = FrontSlot{id_, generation, key, entry.glyph};
  return slot->glyph.get();
}

const Type3GlyphCache::Glyph* Type3GlyphCache::Find(const Key& key) {
  FrontSet& set = ThisThreadsFront().sets[SlotOf(id_, key)];
  const std::uint64_t now = generation_.load(std::memory_order_acquire);
  for (std::size_t way = 0; way < kFrontWays; ++way) {
    const FrontSlot& slot = set.ways[way];
    if (slot.glyph && slot.cache == id_ && slot.generation == now && slot.key == key) {
      // A hit in way 0 makes way 1 the next to be replaced, and the other way round.
      set.victim = static_cast<std::uint8_t>((way + 1) % kFrontWays);
      MarkUsed();
      return slot.glyph.get();
    }
  }
  Entry entry;
  std::uint64_t generation = 0;
  {
    std::lock_guard hold(lock_);
    used_.store(++type3UseClock, std::memory_order_relaxed);
    const auto found = glyphs_.find(key);
    if (found == glyphs_.end()) return nullptr;
    entry = found->second;
    // Read under the same lock as the entry; read later, it could mark a glyph already cleared as
    // current.
    generation = generation_.load(std::memory_order_relaxed);
  }
  return KeepInFront(key, entry, generation);
}

const Type3GlyphCache::Glyph* Type3GlyphCache::Store(const Key& key, std::shared_ptr<const Glyph> glyph,
                                                     std::size_t bytes) {
  if (!glyph) return nullptr;
  Entry entry;
  std::uint64_t generation = 0;
  {
    std::lock_guard hold(lock_);
    used_.store(++type3UseClock, std::memory_order_relaxed);
    // With 16,777,000 bytes kept, 300 more pass the limit of 16,777,216: the map is emptied and
    // then holds 300. A glyph above the limit by itself is still kept, alone.
    if (bytes_ + bytes > kFontBytes) ClearLocked();
    const auto [kept, added] = glyphs_.emplace(key, Entry{std::move(glyph), bytes});
    if (added) {
      bytes_ += bytes;
      type3TotalBytes.fetch_add(bytes);
    }
    entry = kept->second;
    generation = generation_.load(std::memory_order_relaxed);
  }
  return KeepInFront(key, entry, generation);
}

void Type3GlyphCache::Clear() {
  std::lock_guard hold(lock_);
  ClearLocked();
}

// The caller holds lock_, which is why Store, already inside it, comes here and not through Clear.
void Type3GlyphCache::ClearLocked() {
  glyphs_.clear();
  generation_.fetch_add(1, std::memory_order_release);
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
  // Fonts used from here on count as newer than every font used before.
  ++type3UseClock;
  std::vector<Type3GlyphCache*> byUse = list.caches;
  std::sort(byUse.begin(), byUse.end(), [](const Type3GlyphCache* x, const Type3GlyphCache* y) {
    return x->used_.load(std::memory_order_relaxed) < y->used_.load(std::memory_order_relaxed);
  });
  for (Type3GlyphCache* cache : byUse) {
    // Checked before each cache: with 6, 5 and 4 MB, oldest first, and a limit of 10 MB, only the
    // first is emptied.
    if (type3TotalBytes.load() <= bytes) return;
    cache->Clear();
  }
}

}  // namespace Core
