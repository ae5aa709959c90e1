#pragma once
// What drawing keeps between drawings, under one budget of bytes: the screen renderings of form
// XObjects and the bitmaps that images (and their masks) are drawn from, one per owner. When
// storing a bitmap would pass the budget, those used least recently go first (never the one just
// stored), so that what the renderer's workers keep does not grow with the images and forms
// they touch. An owner finds its own bitmap by its identity and drops it when it changes or goes
// away.
//
// Threads: every operation takes the cache's lock; bitmaps are handed out as shared pointers, so
// one evicted while another thread draws it stays alive until that drawing ends.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "common/math/matrix.h"

namespace Graphics {
class Bitmap;
}

namespace Core {

class DrawingBitmapCache {
 public:
  struct Entry {
    // What the bitmap was made for: a form's device transform (its linear part); an image's
    // shrinking factors (a and d); a mask's device size (a and d).
    Math::LinearPart key;
    std::shared_ptr<Graphics::Bitmap> bitmap;
    // A form's origin inside its rendering, in device pixels (it was drawn at that fraction of a
    // pixel); zero for images and masks.
    double originX = 0;
    double originY = 0;
  };

  explicit DrawingBitmapCache(std::size_t budgetBytes);
  DrawingBitmapCache(const DrawingBitmapCache&) = delete;
  DrawingBitmapCache& operator=(const DrawingBitmapCache&) = delete;

  // The process-wide cache of screen drawing (64 MiB).
  static DrawingBitmapCache& Shared();

  // The owner's rendering, now the most recently used; nothing when it has none.
  std::optional<Entry> Find(const void* owner);
  // Replaces the owner's rendering, then evicts the least recently used others while over budget.
  void Store(const void* owner, Entry entry);
  void Drop(const void* owner);
  // Evicts the least recently used bitmaps until at most `bytes` are held; one being drawn stays
  // alive until that drawing ends.
  void TrimTo(std::size_t bytes);

  std::size_t GetBytes() const;
  std::size_t GetCount() const;
  std::size_t GetBudget() const { return budget_; }

 private:
  struct Slot {
    const void* owner;
    Entry entry;
    std::size_t bytes;
  };
  void DropLocked(const void* owner);

  const std::size_t budget_;
  mutable std::mutex lock_;
  // Most recently used first.
  std::list<Slot> slots_;
  std::unordered_map<const void*, std::list<Slot>::iterator> index_;
  std::size_t bytes_ = 0;
};

}  // namespace Core
