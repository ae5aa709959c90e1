#pragma once
// The glyph outlines of every open face, kept within a byte ceiling: beyond it the least recently
// used are dropped, and their face loads them again when next asked. A CJK face draws thousands
// of glyphs a few times each, and keeping every outline ever drawn held tens of megabytes.
// The keys are split into shards, each with its own lock, its own recency order and an equal share
// of the ceiling, so render threads that miss their own front (GlyphFillFront) seldom meet.
// Threads: any thread. An outline handed out stays whole for its holder after it is dropped here.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "graphics/geometry.h"

namespace Core {

class GlyphOutlineCache {
 public:
  // What the faces' outlines may take together: about 1,500 CJK glyphs or 8,000 Latin ones.
  static constexpr std::size_t kDefaultCeiling = std::size_t{4} << 20;
  static constexpr std::size_t kDefaultShards = 16;
  // What keeping one entry costs besides its outline: its place in the order and in the index.
  static constexpr std::size_t kEntryBytes = 96;

  struct Key {
    std::uint64_t face = 0;  // FreeTypeFace's serial, never reused
    std::uint32_t glyph = 0;
    bool operator==(const Key&) const = default;
  };
  struct Found {
    bool found = false;
    // Empty for a glyph kept as having no outline.
    std::shared_ptr<Graphics::Geometry> outline;
  };

  // Each shard keeps at most ceiling / shards bytes (at least one shard).
  GlyphOutlineCache(std::size_t ceiling, std::size_t shards);
  GlyphOutlineCache(const GlyphOutlineCache&) = delete;
  GlyphOutlineCache& operator=(const GlyphOutlineCache&) = delete;

  // The one every face keeps its outlines in.
  static GlyphOutlineCache& Instance();

  // A found entry becomes its shard's most recently used.
  Found Find(const Key& key);
  // Keeps the outline (empty for a glyph without one), which takes `bytes` besides kEntryBytes,
  // in place of one under the same key, then drops its shard's least recently used until the
  // shard is within its share. An entry larger than a share is not kept.
  void Insert(const Key& key, std::shared_ptr<Graphics::Geometry> outline, std::size_t bytes);
  // Drops every outline of the face.
  void Forget(std::uint64_t face);
  void Clear();

  std::size_t GetBytes() const;
  std::size_t GetCount() const;
  std::size_t GetCeiling() const { return shareBytes_ * shards_.size(); }

 private:
  struct Hash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    Key key;
    std::shared_ptr<Graphics::Geometry> outline;
    std::size_t bytes = 0;
  };
  struct Shard {
    mutable std::mutex mutex;
    std::list<Entry> order;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, Hash> index;
    std::size_t bytes = 0;
  };

  Shard& ShardOf(const Key& key);
  static void Erase(Shard& shard, std::list<Entry>::iterator entry);

  std::size_t shareBytes_;
  std::vector<Shard> shards_;
};

}  // namespace Core
