#include "core/page/render/rendering_budget.h"

#include <algorithm>

#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/page/page/page.h"

namespace Core {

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

std::size_t RenderingBudget::Drawing(const Page& page) {
  const std::size_t bytes = page.GetRenderingBytes();
  {
    std::lock_guard<std::mutex> hold(lock_);
    drawingPages_.push_back(&page);
    drawingBytes_ += bytes;
  }
  try {
    Trim();
  } catch (...) {
    // Room is made again once the page is drawn (Settle); the count stands either way.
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
  return drawingBytes_ + bytes_ + (drawing_ ? drawing_->GetBytes() : 0);
}

void RenderingBudget::Trim() {
  // Under the lock, so that a page cannot go away between leaving the list and being dropped
  // (its destructor forgets it first); dropping takes only that page's locks and the renderer's.
  std::lock_guard<std::mutex> hold(lock_);
  const auto held = [this] { return drawingBytes_ + bytes_; };
  const auto drawingBytes = [this] { return drawing_ ? drawing_->GetBytes() : 0; };
  for (auto it = pages_.end(); it != pages_.begin() && held() + drawingBytes() > limit_;) {
    --it;
    // A worker draws into that page's rendering now.
    if (std::find(drawingPages_.begin(), drawingPages_.end(), it->page) != drawingPages_.end()) continue;
    const Entry oldest = *it;
    it = pages_.erase(it);
    index_.erase(oldest.page);
    bytes_ -= oldest.bytes;
    oldest.page->DropRenderings();
  }
  if (drawing_ && held() + drawing_->GetBytes() > limit_) drawing_->TrimTo(limit_ > held() ? limit_ - held() : 0);
}

}  // namespace Core
