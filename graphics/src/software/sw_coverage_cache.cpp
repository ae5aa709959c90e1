#include "software/sw_coverage_cache.h"

#include <bit>

namespace Graphics {

namespace {
// A page's glyphs at the sizes it shows them, a few thousand of them: a masked glyph dropped is
// rasterised again, the same pixels, when next drawn. 64 MiB kept the masks of every glyph a CJK
// document ever drew, tens of megabytes that other pages seldom used again; beyond one page's,
// a CJK document finds few of its masks again even at 6 MiB, so more buys little speed for its
// memory. A book of bitmap Type 3 glyphs takes no masks from here: its cached glyphs keep their
// own (Type3GlyphCache).
constexpr std::size_t kProgramBudget = std::size_t{4} << 20;

std::size_t Mix(std::size_t seed, std::uint64_t value) {
  return seed ^ (static_cast<std::size_t>(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
}  // namespace

std::size_t SwCoverageCache::Hash::operator()(const SwCoverageKey& key) const {
  std::size_t h = Mix(0, key.figures);
  for (float v : {key.a, key.b, key.c, key.d}) h = Mix(h, std::bit_cast<std::uint32_t>(v));
  return Mix(h, static_cast<std::uint64_t>(key.phaseX) | (static_cast<std::uint64_t>(key.fillRule) << 8));
}

SwCoverageCache::SwCoverageCache(std::size_t byteBudget) : budget_(byteBudget) {}

SwCoverageCache& SwCoverageCache::Instance() {
  static SwCoverageCache cache(kProgramBudget);
  return cache;
}

std::shared_ptr<const SwCoverageMask> SwCoverageCache::Find(const SwCoverageKey& key) {
  std::lock_guard lock(mutex_);
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  order_.splice(order_.begin(), order_, found->second);
  return found->second->second;
}

void SwCoverageCache::Insert(const SwCoverageKey& key, std::shared_ptr<const SwCoverageMask> mask) {
  if (!mask) return;
  std::lock_guard lock(mutex_);
  if (const auto found = index_.find(key); found != index_.end()) {
    bytes_ -= found->second->second->Bytes();
    order_.erase(found->second);
    index_.erase(found);
    generation_.fetch_add(1, std::memory_order_acq_rel);
  }
  bytes_ += mask->Bytes();
  order_.emplace_front(key, std::move(mask));
  index_.emplace(key, order_.begin());
  // The newest mask stays even when it alone exceeds the budget, so the caller's find succeeds.
  while (bytes_ > budget_ && order_.size() > 1) {
    const Entry& oldest = order_.back();
    bytes_ -= oldest.second->Bytes();
    index_.erase(oldest.first);
    order_.pop_back();
  }
}

std::size_t SwCoverageCache::GetBytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t SwCoverageCache::GetCount() const {
  std::lock_guard lock(mutex_);
  return order_.size();
}

void SwCoverageCache::TrimTo(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  while (bytes_ > bytes && !order_.empty()) {
    const Entry& oldest = order_.back();
    bytes_ -= oldest.second->Bytes();
    index_.erase(oldest.first);
    order_.pop_back();
  }
}

void SwCoverageCache::Clear() {
  std::lock_guard lock(mutex_);
  order_.clear();
  index_.clear();
  bytes_ = 0;
  generation_.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace Graphics
