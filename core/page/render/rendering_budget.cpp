#include "core/page/render/rendering_budget.h"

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

std::size_t RenderingBudget::GetTotalBytes() const {
  std::lock_guard<std::mutex> hold(lock_);
  return bytes_ + (drawing_ ? drawing_->GetBytes() : 0);
}

void RenderingBudget::Trim() {
  // Under the lock, so that a page cannot go away between leaving the list and being dropped
  // (its destructor forgets it first); dropping takes only that page's locks and the renderer's.
  std::lock_guard<std::mutex> hold(lock_);
  const auto drawingBytes = [this] { return drawing_ ? drawing_->GetBytes() : 0; };
  while (bytes_ + drawingBytes() > limit_ && !pages_.empty()) {
    const Entry oldest = pages_.back();
    pages_.pop_back();
    index_.erase(oldest.page);
    bytes_ -= oldest.bytes;
    oldest.page->DropRenderings();
  }
  if (drawing_ && bytes_ + drawing_->GetBytes() > limit_) drawing_->TrimTo(limit_ > bytes_ ? limit_ - bytes_ : 0);
}

}  // namespace Core
