#include "core/page/render/rendering_budget.h"

#include <algorithm>

#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/objects/base/caught_exception.h"
#include "core/page/page/page.h"

namespace Core {

RenderingBudget::RenderingBudget(std::size_t limit, DrawingBitmapCache* drawing) : limit_(limit) {
  if (drawing) {
    AddCache([drawing] { return drawing->GetBytes(); }, [drawing](std::size_t bytes) { drawing->TrimTo(bytes); });
  }
}

void RenderingBudget::AddCache(std::function<std::size_t()> bytes, std::function<void(std::size_t)> trimTo) {
  std::lock_guard<std::mutex> hold(lock_);
  caches_.push_back(Cache{std::move(bytes), std::move(trimTo)});
}

std::size_t RenderingBudget::CacheBytesLocked() const {
  std::size_t bytes = 0;
  for (const Cache& cache : caches_) bytes += cache.bytes();
  return bytes;
}

std::size_t RenderingBudget::GetCacheBytes() const {
  std::lock_guard<std::mutex> hold(lock_);
  return CacheBytesLocked();
}

void RenderingBudget::Unloaded(Page& page) {
  const std::size_t bytes = page.GetRenderingBytes();
  {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = index_.find(&page);
    if (found != index_.end()) {
      bytes_ -= found->second->bytes;
      pages_.erase(found->second);
      index_.erase(found);
    }
    if (bytes == 0) return;
    pages_.push_front(Entry{&page, bytes});
    index_[&page] = pages_.begin();
    bytes_ += bytes;
  }
  Trim();
}

void RenderingBudget::Forget(const Page& page) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = index_.find(&page);
  if (found == index_.end()) return;
  bytes_ -= found->second->bytes;
  pages_.erase(found->second);
  index_.erase(found);
}

std::size_t RenderingBudget::Drawing(const Page& page) { return Drawing(page, page.GetRenderingBytes()); }

std::size_t RenderingBudget::Drawing(const Page& page, std::size_t bytes) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    drawingPages_.push_back(&page);
    drawingBytes_ += bytes;
  }
  try {
    Trim();
  } catch (...) {
    // Room is made again once the page is drawn (Settle); the count stands either way.
    LogCaught("core/page", "no room was made for a page's renderings before drawing it");
  }
  return bytes;
}

void RenderingBudget::Drawn(const Page& page, std::size_t bytes) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = std::find(drawingPages_.begin(), drawingPages_.end(), &page);
  if (found != drawingPages_.end()) drawingPages_.erase(found);
  drawingBytes_ -= std::min(bytes, drawingBytes_);
}

void RenderingBudget::SetLimit(std::size_t limit) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    limit_ = limit;
  }
  Trim();
}

std::size_t RenderingBudget::GetBytes() const {
  std::lock_guard<std::mutex> hold(lock_);
  return bytes_;
}

std::size_t RenderingBudget::GetPageCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return pages_.size();
}

std::size_t RenderingBudget::GetDrawingBytes() const {
  std::lock_guard<std::mutex> hold(lock_);
  return drawingBytes_;
}

std::size_t RenderingBudget::GetTotalBytes() const {
  std::lock_guard<std::mutex> hold(lock_);
  return drawingBytes_ + bytes_ + CacheBytesLocked();
}

void RenderingBudget::Trim() {
  // Under the lock, so that a page cannot go away between leaving the list and being dropped
  // (its destructor forgets it first); dropping takes only that page's locks and the renderer's.
  std::lock_guard<std::mutex> hold(lock_);
  const auto held = [this] { return drawingBytes_ + bytes_; };
  const std::size_t cached = CacheBytesLocked();
  for (auto it = pages_.end(); it != pages_.begin() && held() + cached > limit_;) {
    --it;
    // A worker draws into that page's rendering now.
    if (std::find(drawingPages_.begin(), drawingPages_.end(), it->page) != drawingPages_.end()) continue;
    const Entry oldest = *it;
    it = pages_.erase(it);
    index_.erase(oldest.page);
    bytes_ -= oldest.bytes;
    oldest.page->DropRenderings();
  }
  // Each cache in turn comes down to the room the pages and the other caches leave.
  std::size_t others = cached;
  for (const Cache& cache : caches_) {
    if (held() + others <= limit_) break;
    const std::size_t own = cache.bytes();
    const std::size_t rest = others - std::min(own, others);
    cache.trimTo(limit_ > held() + rest ? limit_ - held() - rest : 0);
    others = rest + cache.bytes();
  }
}

}  // namespace Core
