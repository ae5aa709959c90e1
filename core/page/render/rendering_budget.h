#pragma once
// Bounds what the renderer keeps between drawings under one limit: the renderings of pages that
// are not loaded and the bitmaps of the drawing cache it is given (forms' screen renderings,
// decoded images and their masks). A page unloaded with renderings joins the list as the most
// recent; loading it again (or destroying it) takes it out. While the two together hold more than
// the limit, the renderings of the page unloaded longest ago are dropped, and when no such page is
// left the drawing cache gives up its least recently used bitmaps. Scrolling through a long
// document so keeps a bounded number of pictures, and what the workers keep grows with the pages
// they draw, not with the images and forms those pages touch.
//
// Threads: every member may be called from any thread. Unloaded, Settle and SetLimit drop
// renderings under the budget's lock (taking the dropped page's render and last-rendering locks,
// the renderer's lock and then the drawing cache's): a page calls them holding none of its locks,
// and no page lock is held while waiting for the budget's.

#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>

namespace Core {

class DrawingBitmapCache;
class Page;

class RenderingBudget {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{256} << 20;

  // Without a drawing cache only the unloaded pages' renderings count.
  explicit RenderingBudget(std::size_t limit = kDefaultLimit, DrawingBitmapCache* drawing = nullptr)
      : limit_(limit), drawing_(drawing) {}
  RenderingBudget(const RenderingBudget&) = delete;
  RenderingBudget& operator=(const RenderingBudget&) = delete;

  // The page was unloaded: it counts its renderings' bytes, and older pages go while over the limit.
  void Unloaded(Page& page);
  // The page was loaded again or goes away.
  void Forget(const Page& page);
  void SetLimit(std::size_t limit);
  // After drawing: the drawing cache may have grown, so the limit is applied again.
  void Settle() { Trim(); }
  // The unloaded pages' renderings.
  std::size_t GetBytes() const;
  // Those and the drawing cache's bitmaps.
  std::size_t GetTotalBytes() const;
  std::size_t GetPageCount() const;

 private:
  struct Entry {
    Page* page;
    std::size_t bytes;
  };
  // Takes the oldest pages out while over the limit and drops their renderings, then trims the
  // drawing cache to what is left.
  void Trim();

  mutable std::mutex lock_;
  std::list<Entry> pages_;  // most recent first
  std::unordered_map<const Page*, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0;
  std::size_t limit_;
  DrawingBitmapCache* const drawing_;
};

}  // namespace Core
