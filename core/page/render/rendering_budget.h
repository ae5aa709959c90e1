#pragma once
// Bounds what the renderer keeps under one limit: the renderings of the pages its workers are
// drawing, the renderings of pages that are not loaded, the bitmaps of the drawing cache it is
// given (forms' screen renderings, decoded images and their masks) and the other caches added to
// it (the glyph caches). A page unloaded with
// renderings joins the list as the most recent; loading it again (or destroying it) takes it out.
// While they together hold more than the limit, the renderings of the page unloaded longest ago
// are dropped (never those of a page being drawn), and when no such page is left the caches give
// up what they hold, in the order they were added (the drawing cache first), each down to what
// the others leave room for. Scrolling through a long document so keeps a
// bounded number of pictures, and what the workers keep grows with the pages they draw, not with
// the images and forms those pages touch.
//
// Threads: every member may be called from any thread. Unloaded, Drawing, Settle and SetLimit
// drop renderings under the budget's lock (taking the dropped page's render and last-rendering
// locks, the renderer's lock and then the caches' own): a page calls them holding none of its
// locks, and no page lock is held while waiting for the budget's; a cache never calls the budget
// under its own lock.

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Core {

class DrawingBitmapCache;
class Page;

class RenderingBudget {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{256} << 20;

  // Without a drawing cache only the unloaded pages' renderings count.
  explicit RenderingBudget(std::size_t limit = kDefaultLimit, DrawingBitmapCache* drawing = nullptr);
  RenderingBudget(const RenderingBudget&) = delete;
  RenderingBudget& operator=(const RenderingBudget&) = delete;

  // The page was unloaded: it counts its renderings' bytes, and older pages go while over the limit.
  void Unloaded(Page& page);
  // The page was loaded again or goes away.
  void Forget(const Page& page);
  // A worker is about to draw the page: its renderings count, and room is made for them, until
  // the matching Drawn. Answers the bytes counted.
  std::size_t Drawing(const Page& page);
  // The same for a page drawn in bands, counting `bytes` (about one band) for it.
  std::size_t Drawing(const Page& page, std::size_t bytes);
  void Drawn(const Page& page, std::size_t bytes);
  void SetLimit(std::size_t limit);
  // A cache that counts from now on: what it holds, and how it comes down to at most a number of
  // bytes. Added before the workers start.
  void AddCache(std::function<std::size_t()> bytes, std::function<void(std::size_t)> trimTo);
  // After drawing: the drawing cache may have grown, so the limit is applied again.
  void Settle() { Trim(); }
  // The unloaded pages' renderings.
  std::size_t GetBytes() const;
  // The renderings of the pages being drawn.
  std::size_t GetDrawingBytes() const;
  // All: the pages being drawn, the unloaded pages and the caches.
  std::size_t GetTotalBytes() const;
  // The caches alone.
  std::size_t GetCacheBytes() const;
  std::size_t GetPageCount() const;

 private:
  struct Entry {
    Page* page;
    std::size_t bytes;
  };
  struct Cache {
    std::function<std::size_t()> bytes;
    std::function<void(std::size_t)> trimTo;
  };
  std::size_t CacheBytesLocked() const;
  // Takes the oldest pages not being drawn out while over the limit and drops their renderings,
  // then trims the drawing cache to what is left.
  void Trim();

  mutable std::mutex lock_;
  std::list<Entry> pages_;  // most recent first
  std::unordered_map<const Page*, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0;
  // A page appears once for each worker drawing it.
  std::vector<const Page*> drawingPages_;
  std::size_t drawingBytes_ = 0;
  std::size_t limit_;
  std::vector<Cache> caches_;
};

}  // namespace Core
