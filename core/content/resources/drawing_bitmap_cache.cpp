#include "core/content/resources/drawing_bitmap_cache.h"

#include "graphics/bitmap.h"

namespace Core {

namespace {

std::size_t BytesOf(const Graphics::Bitmap* bitmap) {
  if (!bitmap) return 0;
  const auto size = bitmap->GetSize();
  const auto bits = static_cast<std::size_t>(Graphics::PixelFormat::GetBitsPerPixel(bitmap->GetPixelFormat()));
  return (static_cast<std::size_t>(size.width) * bits + 7) / 8 * static_cast<std::size_t>(size.height);
}

}  // namespace

DrawingBitmapCache::DrawingBitmapCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

DrawingBitmapCache& DrawingBitmapCache::Shared() {
  static DrawingBitmapCache cache(std::size_t{64} << 20);
  return cache;
}

std::optional<DrawingBitmapCache::Entry> DrawingBitmapCache::Find(const void* owner) {
  std::lock_guard guard(lock_);
  const auto found = index_.find(owner);
  if (found == index_.end()) return std::nullopt;
  slots_.splice(slots_.begin(), slots_, found->second);
  return found->second->entry;
}

void DrawingBitmapCache::Store(const void* owner, Entry entry) {
  std::lock_guard guard(lock_);
  DropLocked(owner);
  const std::size_t bytes = BytesOf(entry.bitmap.get());
  slots_.push_front(Slot{owner, std::move(entry), bytes});
  index_[owner] = slots_.begin();
  bytes_ += bytes;
  while (bytes_ > budget_ && slots_.size() > 1) DropLocked(slots_.back().owner);
}

void DrawingBitmapCache::Drop(const void* owner) {
  std::lock_guard guard(lock_);
  DropLocked(owner);
}

void DrawingBitmapCache::TrimTo(std::size_t bytes) {
  std::lock_guard guard(lock_);
  while (bytes_ > bytes && !slots_.empty()) DropLocked(slots_.back().owner);
}

void DrawingBitmapCache::DropLocked(const void* owner) {
  const auto found = index_.find(owner);
  if (found == index_.end()) return;
  bytes_ -= found->second->bytes;
  slots_.erase(found->second);
  index_.erase(found);
}

std::size_t DrawingBitmapCache::GetBytes() const {
  std::lock_guard guard(lock_);
  return bytes_;
}

std::size_t DrawingBitmapCache::GetCount() const {
  std::lock_guard guard(lock_);
  return slots_.size();
}

}  // namespace Core
