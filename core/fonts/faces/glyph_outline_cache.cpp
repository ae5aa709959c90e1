/*
 * Keeps glyph outlines in least-recently-used order under a byte ceiling split evenly among
 * shards. A key's hash picks its shard, so lookups and inserts take one shard's lock, while
 * whole-cache operations visit the shards in turn. In a shard the list owns the entries, latest
 * used first, and the index points into it; list, index and byte count change together under the
 * lock.
 */
#include "core/fonts/faces/glyph_outline_cache.h"

#include <algorithm>

namespace Core {

std::size_t GlyphOutlineCache::Hash::operator()(const Key& key) const {
  // The splitmix64 finaliser, so that the low bits that pick a shard and a bucket mix every bit.
  std::uint64_t mixed = key.face * 0x9E3779B97F4A7C15ull ^ key.glyph;
  mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9ull;
  mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(mixed ^ mixed >> 31);
}

GlyphOutlineCache::GlyphOutlineCache(std::size_t ceiling, std::size_t shards)
    : shareBytes_(ceiling / std::max<std::size_t>(shards, 1)), shards_(std::max<std::size_t>(shards, 1)) {}

GlyphOutlineCache& GlyphOutlineCache::Instance() {
  // Never destroyed: faces held by other statics forget their outlines in it as the program ends.
  static GlyphOutlineCache* const cache = new GlyphOutlineCache(kDefaultCeiling, kDefaultShards);
  return *cache;
}

GlyphOutlineCache::Shard& GlyphOutlineCache::ShardOf(const Key& key) {
  // The hash's high bits: the index's buckets take its low ones.
  return shards_[(Hash{}(key) >> 40) % shards_.size()];
}

// Needs the shard's lock held. The index goes first, as its key is read from the list entry.
void GlyphOutlineCache::Erase(Shard& shard, std::list<Entry>::iterator entry) {
  shard.bytes -= entry->bytes;
  shard.index.erase(entry->key);
  shard.order.erase(entry);
}

GlyphOutlineCache::Found GlyphOutlineCache::Find(const Key& key) {
  Shard& shard = ShardOf(key);
  std::lock_guard lock(shard.mutex);
  const auto found = shard.index.find(key);
  if (found == shard.index.end()) return {};
  // Splicing moves the node itself, so the iterator in the index stays valid.
  shard.order.splice(shard.order.begin(), shard.order, found->second);
  // The outline may be null: a glyph without one still counts as found and is not loaded again.
  return {true, found->second->outline};
}

void GlyphOutlineCache::Insert(const Key& key, std::shared_ptr<Graphics::Geometry> outline, std::size_t bytes) {
  const std::size_t entryBytes = bytes + kEntryBytes;
  Shard& shard = ShardOf(key);
  // Dropped outlines are given back after the lock, so that others do not wait for their frees.
  std::vector<std::shared_ptr<Graphics::Geometry>> dropped;
  std::lock_guard lock(shard.mutex);
  // An entry with the same key goes first, else its bytes would count twice and the emplace below
  // would keep the old iterator.
  if (const auto found = shard.index.find(key); found != shard.index.end()) {
    dropped.push_back(std::move(found->second->outline));
    Erase(shard, found->second);
  }
  // Without this, an entry larger than the share would empty the shard and still not fit.
  if (entryBytes > shareBytes_) return;
  // With a share of 1000, 900 held and 300 coming, entries leave from the back until at most 700
  // remain.
  while (!shard.order.empty() && shard.bytes + entryBytes > shareBytes_) {
    dropped.push_back(std::move(shard.order.back().outline));
    Erase(shard, std::prev(shard.order.end()));
  }
  shard.order.push_front(Entry{key, std::move(outline), entryBytes});
  shard.index.emplace(key, shard.order.begin());
  shard.bytes += entryBytes;
}

void GlyphOutlineCache::Forget(std::uint64_t face) {
  for (Shard& shard : shards_) {
    std::vector<std::shared_ptr<Graphics::Geometry>> dropped;
    std::lock_guard lock(shard.mutex);
    for (auto entry = shard.order.begin(); entry != shard.order.end();) {
      // Taken before Erase, which invalidates the entry's iterator.
      const auto next = std::next(entry);
      if (entry->key.face == face) {
        dropped.push_back(std::move(entry->outline));
        Erase(shard, entry);
      }
      entry = next;
    }
  }
}

void GlyphOutlineCache::Clear() {
  for (Shard& shard : shards_) {
    std::list<Entry> dropped;
    std::lock_guard lock(shard.mutex);
    shard.index.clear();
    dropped.swap(shard.order);
    shard.bytes = 0;
  }
}

// Shards are locked one by one, so during concurrent inserts the sum may match no single moment.
std::size_t GlyphOutlineCache::GetBytes() const {
  std::size_t bytes = 0;
  for (const Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    bytes += shard.bytes;
  }
  return bytes;
}

std::size_t GlyphOutlineCache::GetCount() const {
  std::size_t count = 0;
  for (const Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    count += shard.order.size();
  }
  return count;
}

}  // namespace Core
