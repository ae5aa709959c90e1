#include "software/sw_glyph_masks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "pixels/rounding_mode_guard.h"
#include "software/sw_outline_coverage.h"

namespace Graphics {

namespace {

// A two-way set-associative front of SwCoverageCache::Instance() for one thread: a hit takes no
// lock and touches no shared count. Direct-mapped, the 80 glyph sizes of a page of text had a
// few pairs that shared a slot and pushed each other out glyph after glyph, each time through the
// program-wide cache's lock, for which eight workers waited. Masks larger than kFrontBytes only
// pass through one slot of their own, so the front holds at most kSets * kWays * kFrontBytes
// beyond what the program-wide cache holds.
class FrontCache {
 public:
  static constexpr std::size_t kSets = 512;
  static constexpr std::size_t kWays = 2;
  static constexpr std::size_t kFrontBytes = 4096;

  // A set for the key, reckoned here rather than through a call to the program-wide cache's
  // hash.
  static std::size_t SlotOf(const SwCoverageKey& key) {
    const std::uint64_t linear =
        std::bit_cast<std::uint32_t>(key.a) | std::uint64_t{std::bit_cast<std::uint32_t>(key.d)} << 32;
    const std::uint64_t skew = std::bit_cast<std::uint32_t>(key.b) | std::uint64_t{std::bit_cast<std::uint32_t>(key.c)}
                                                                         << 32;
    std::uint64_t mixed = key.figures ^ linear * 0xC2B2AE3D27D4EB4Full ^ skew * 0x165667B19E3779F9ull ^
                          (key.phaseX | std::uint64_t{key.fillRule} << 8) << 48;
    // The splitmix64 finaliser: every bit of the key reaches the low bits taken.
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(mixed ^ mixed >> 31) % kSets;
  }

  const SwCoverageMask* Find(const SwCoverageKey& key, std::size_t index, std::uint64_t generation) {
    Set& set = sets_[index];
    for (std::size_t way = 0; way < kWays; ++way) {
      const Slot& slot = set.ways[way];
      if (slot.mask && slot.generation == generation && slot.key == key) {
        set.victim = static_cast<std::uint8_t>((way + 1) % kWays);
        return slot.mask.get();
      }
    }
    return nullptr;
  }

  const SwCoverageMask* Keep(const SwCoverageKey& key, std::size_t index, std::uint64_t generation,
                             std::shared_ptr<const SwCoverageMask> mask) {
    Set& set = sets_[index];
    Slot* slot = &large_;
    if (mask->Bytes() <= kFrontBytes) {
      // The way not used last.
      slot = &set.ways[set.victim];
      set.victim = static_cast<std::uint8_t>((set.victim + 1) % kWays);
    }
    *slot = Slot{key, generation, std::move(mask)};
    return slot->mask.get();
  }

 private:
  struct Slot {
    SwCoverageKey key;
    std::uint64_t generation = 0;
    std::shared_ptr<const SwCoverageMask> mask;
  };
  struct Set {
    std::array<Slot, kWays> ways;
    std::uint8_t victim = 0;
  };
  std::array<Set, kSets> sets_;
  Slot large_;
};

// Whether single-precision arithmetic rounds to nearest now: on SSE the control register that
// float arithmetic obeys, read without a library call.
bool SwGlyphMasksRoundToNearest() {
#if defined(__SSE2__)
  return (_mm_getcsr() & _MM_ROUND_MASK) == _MM_ROUND_NEAREST;
#else
  return std::fegetround() == FE_TONEAREST;
#endif
}

// x + y rounded toward zero, computed while rounding to nearest: the sum's rounding error comes
// exactly from the two-sum steps, and a sum that was rounded away from zero steps back by one.
// Switching the rounding mode for each glyph cost more than the rest of a cache hit.
float SwGlyphMasksSumTowardZero(float x, float y) {
  const float sum = x + y;
  const float yPart = sum - x;
  const float error = (x - (sum - yPart)) + (y - yPart);
  if ((sum > 0.0f && error < 0.0f) || (sum < 0.0f && error > 0.0f)) return std::nextafter(sum, 0.0f);
  return sum;
}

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
  // The sums round toward zero, as under the rasteriser's mode; scaling by 4 is exact.
  constexpr float kSnap = 1.0f / 256.0f;
  float snappedX = 0.0f;
  float snappedY = 0.0f;
  if (SwGlyphMasksRoundToNearest()) {
    snappedX = SwGlyphMasksSumTowardZero(m.e, kSnap);
    snappedY = SwGlyphMasksSumTowardZero(m.f, kSnap);
  } else {
    RoundingModeGuard rounding;
    snappedX = m.e + kSnap;
    snappedY = m.f + kSnap;
  }
  const auto qx = static_cast<std::int64_t>(std::floor(snappedX * 4.0f));
  wholeY = static_cast<std::int64_t>(std::floor(snappedY));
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
  SwCoverageKey key;
  std::int64_t wholeX = 0, wholeY = 0;
  if (!GlyphMaskKey(geometry, m, key, wholeX, wholeY)) return false;

  // Made on the thread's first glyph: held in static thread storage, it cost every thread of
  // the process its size, glyphs or none.
  thread_local std::unique_ptr<FrontCache> frontMade;
  if (!frontMade) frontMade = std::make_unique<FrontCache>();
  FrontCache& front = *frontMade;
  SwCoverageCache& cache = SwCoverageCache::Instance();
  const std::size_t index = FrontCache::SlotOf(key);
  const std::uint64_t generation = cache.GetGeneration();
  const SwCoverageMask* mask = front.Find(key, index, generation);
  if (!mask) {
    std::shared_ptr<const SwCoverageMask> shared = cache.Find(key);
    if (!shared) {
      // The rasteriser rounds toward zero.
      RoundingModeGuard rounding;
      shared = MakeMask(geometry, key);
      if (!shared) return false;
      cache.Insert(key, shared);
    }
    mask = front.Keep(key, index, generation, std::move(shared));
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
