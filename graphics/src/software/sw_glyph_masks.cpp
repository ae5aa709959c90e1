#include "software/sw_glyph_masks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>

#include "pixels/rounding_mode_guard.h"
#include "software/sw_outline_coverage.h"

namespace Graphics {

namespace {

// A direct-mapped front of SwCoverageCache::Instance() for one thread: a hit takes no lock and
// touches no shared count. Masks larger than kFrontBytes only pass through the last slot, so the
// front holds at most kSlots * kFrontBytes beyond what the program-wide cache holds.
class FrontCache {
 public:
  static constexpr std::size_t kSlots = 2048;
  static constexpr std::size_t kFrontBytes = 4096;

  const SwCoverageMask* Find(const SwCoverageKey& key, std::size_t hash, std::uint64_t generation) const {
    const Slot& slot = slots_[hash % kSlots];
    if (slot.mask && slot.generation == generation && slot.key == key) return slot.mask.get();
    return nullptr;
  }

  const SwCoverageMask* Keep(const SwCoverageKey& key, std::size_t hash, std::uint64_t generation,
                             std::shared_ptr<const SwCoverageMask> mask) {
    Slot& slot = mask->Bytes() <= kFrontBytes ? slots_[hash % kSlots] : large_;
    slot = Slot{key, generation, std::move(mask)};
    return slot.mask.get();
  }

 private:
  struct Slot {
    SwCoverageKey key;
    std::uint64_t generation = 0;
    std::shared_ptr<const SwCoverageMask> mask;
  };
  std::array<Slot, kSlots> slots_;
  Slot large_;
};

// The key of a fill and the whole-pixel part of its origin; false when the origin is too far
// out or the transform is not finite.
bool GlyphMaskKey(const Geometry& geometry, const Matrix& m, SwCoverageKey& key, std::int64_t& wholeX,
                  std::int64_t& wholeY) {
  if (geometry.GetStableId() == 0) return false;
  // Origins this far out do not fit the quarter-pixel arithmetic; nor does a transform that is
  // not finite.
  constexpr float kFar = 1 << 22;
  if (!(std::fabs(m.e) < kFar && std::fabs(m.f) < kFar)) return false;
  if (!std::isfinite(m.a) || !std::isfinite(m.b) || !std::isfinite(m.c) || !std::isfinite(m.d)) return false;
  // The origin goes down to a quarter pixel across and to a whole pixel row, as text is placed
  // by other renderers. Origins a hair short of a grid line (an integer position computed in
  // single precision) count as on it.
  constexpr float kSnap = 1.0f / 256.0f;
  const auto qx = static_cast<std::int64_t>(std::floor((m.e + kSnap) * 4.0f));
  wholeY = static_cast<std::int64_t>(std::floor(m.f + kSnap));
  wholeX = qx >> 2;  // floor division
  key.figures = geometry.GetStableId();
  key.a = m.a;
  key.b = m.b;
  key.c = m.c;
  key.d = m.d;
  key.phaseX = static_cast<std::uint8_t>(qx - wholeX * 4);
  key.fillRule = static_cast<std::uint8_t>(geometry.GetFillRule());
  return true;
}

Matrix MaskTransform(const SwCoverageKey& key) { return Matrix(key.a, key.b, key.c, key.d, key.phaseX / 4.0f, 0.0f); }

std::shared_ptr<const SwCoverageMask> MakeMask(const Geometry& geometry, const SwCoverageKey& key) {
  // Larger fills gain little from a mask and would crowd the cache.
  constexpr float kMaxSide = 512;
  constexpr std::int64_t kMaxPixels = 256 * 256;
  const Matrix transform = MaskTransform(key);
  const Rect<float> bound = geometry.GetBound(transform);
  if (!(bound.right - bound.left <= kMaxSide && bound.bottom - bound.top <= kMaxSide)) return nullptr;
  if (static_cast<std::int64_t>(bound.right - bound.left + 2) *
          static_cast<std::int64_t>(bound.bottom - bound.top + 2) >
      kMaxPixels) {
    return nullptr;
  }
  return MakeOutlineCoverage(geometry, transform);
}

}  // namespace

bool SwGlyphMasks::Place(const Geometry& geometry, const Matrix& m, Placed& placed) {
  RoundingModeGuard rounding;
  SwCoverageKey key;
  std::int64_t wholeX = 0, wholeY = 0;
  if (!GlyphMaskKey(geometry, m, key, wholeX, wholeY)) return false;

  thread_local FrontCache front;
  SwCoverageCache& cache = SwCoverageCache::Instance();
  const std::size_t hash = SwCoverageCache::Hash{}(key);
  const std::uint64_t generation = cache.GetGeneration();
  const SwCoverageMask* mask = front.Find(key, hash, generation);
  if (!mask) {
    std::shared_ptr<const SwCoverageMask> shared = cache.Find(key);
    if (!shared) {
      shared = MakeMask(geometry, key);
      if (!shared) return false;
      cache.Insert(key, shared);
    }
    mask = front.Keep(key, hash, generation, std::move(shared));
  }
  placed.mask = mask;
  placed.left = wholeX + mask->left;
  placed.top = wholeY + mask->top;
  return true;
}

bool SwGlyphMasks::PlaceUncached(const Geometry& geometry, const Matrix& m, const Rect<int>& area, Placed& placed,
                                 std::shared_ptr<const SwCoverageMask>& own) {
  RoundingModeGuard rounding;
  SwCoverageKey key;
  std::int64_t wholeX = 0, wholeY = 0;
  if (!GlyphMaskKey(geometry, m, key, wholeX, wholeY)) return false;
  // The area in the mask's own pixels, whose origin is the whole-pixel part of the fill's.
  const auto local = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
  };
  const Rect<int> within(local(area.left - wholeX), local(area.top - wholeY), local(area.right - wholeX),
                         local(area.bottom - wholeY));
  std::shared_ptr<const SwCoverageMask> mask = MakeOutlineCoverage(geometry, MaskTransform(key), &within);
  if (!mask) return false;
  own = std::move(mask);
  placed.mask = own.get();
  placed.left = wholeX + own->left;
  placed.top = wholeY + own->top;
  return true;
}

}  // namespace Graphics
