#pragma once
// The screen renderings of form XObjects, one per form, bounded in total bytes: when storing a
// rendering would pass the budget, the renderings used least recently go first (never the one
// just stored). A form finds its own rendering by its identity and drops it when it changes or
// goes away.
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

class FormBitmapCache {
 public:
  struct Entry {
    // The device transform's linear part the bitmap was rendered for.
    Math::LinearPart key;
    std::shared_ptr<Graphics::Bitmap> bitmap;
  };

  explicit FormBitmapCache(std::size_t budgetBytes);
  FormBitmapCache(const FormBitmapCache&) = delete;
  FormBitmapCache& operator=(const FormBitmapCache&) = delete;

  // The process-wide cache of screen drawing (64 MiB).
  static FormBitmapCache& Shared();

  // The owner's rendering, now the most recently used; nothing when it has none.
  std::optional<Entry> Find(const void* owner);
  // Replaces the owner's rendering, then evicts the least recently used others while over budget.
  void Store(const void* owner, Entry entry);
  void Drop(const void* owner);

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
