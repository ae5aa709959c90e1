#pragma once
// Coverage of fills of never-changing figures (glyph outlines, Geometry::GetStableId), kept so
// that the same glyph at the same size is rasterised once. A mask holds the paint of every pixel
// (0 to 255, as the pipeline hands to its span operations) for the figure under one linear
// transform with its origin at one quarter-pixel phase across (rows are whole pixels). Program-wide and thread-safe:
// lookups and insertions take one lock; masks are shared and never change once made. The least recently used masks are
// dropped beyond a fixed byte budget.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "graphics/glyph_mask.h"

namespace Graphics {

struct SwCoverageKey {
  std::uint64_t figures = 0;  // the geometry's stable id
  float a = 0, b = 0, c = 0, d = 0;  // the transform's linear part
  std::uint8_t phaseX = 0;  // the origin's fraction of a pixel across, in quarters
  std::uint8_t fillRule = 0;

  bool operator==(const SwCoverageKey&) const = default;
};

// The masks are the glyph masks others lay too (RenderTarget::FillGlyphMask).
using SwCoverageMask = GlyphMask;

class SwCoverageCache {
 public:
  explicit SwCoverageCache(std::size_t byteBudget);
  SwCoverageCache(const SwCoverageCache&) = delete;
  SwCoverageCache& operator=(const SwCoverageCache&) = delete;

  // The one the software back end uses.
  static SwCoverageCache& Instance();

  std::shared_ptr<const SwCoverageMask> Find(const SwCoverageKey& key);
  // Keeps the mask (replacing one under the same key), then drops the oldest beyond the budget.
  void Insert(const SwCoverageKey& key, std::shared_ptr<const SwCoverageMask> mask);
  std::size_t GetBytes() const;
  std::size_t GetCount() const;
  void Clear();
  // Drops the least recently used masks until at most `bytes` are kept.
  void TrimTo(std::size_t bytes);
  // Changes whenever a kept mask may be replaced or dropped other than by the budget (Clear, an
  // insertion under a key already kept), so that copies held elsewhere know to look again.
  std::uint64_t GetGeneration() const { return generation_.load(std::memory_order_acquire); }

  struct Hash {
    std::size_t operator()(const SwCoverageKey& key) const;
  };

 private:
  using Entry = std::pair<SwCoverageKey, std::shared_ptr<const SwCoverageMask>>;

  const std::size_t budget_;
  mutable std::mutex mutex_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<SwCoverageKey, std::list<Entry>::iterator, Hash> index_;
  std::size_t bytes_ = 0;
  std::atomic<std::uint64_t> generation_{1};
};

}  // namespace Graphics
