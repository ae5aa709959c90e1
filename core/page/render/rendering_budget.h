#pragma once
// Bounds the memory held by the renderings of pages that are not loaded. A page unloaded with
// renderings joins the list as the most recent; loading it again (or destroying it) takes it out;
// while the list holds more bytes than the limit, the renderings of the page unloaded longest ago
// are dropped. Scrolling through a long document so keeps a bounded number of pictures.
//
// Threads: every member may be called from any thread. Unloaded and SetLimit drop renderings under
// the budget's lock (taking the dropped page's render and last-rendering locks, and the renderer's
// lock): a page calls them holding none of its locks, and no page lock is held while waiting for
// the budget's.

#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>

namespace Core {

class Page;

class RenderingBudget {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{256} << 20;

  explicit RenderingBudget(std::size_t limit = kDefaultLimit) : limit_(limit) {}
  RenderingBudget(const RenderingBudget&) = delete;
  RenderingBudget& operator=(const RenderingBudget&) = delete;

  // The page was unloaded: it counts its renderings' bytes, and older pages go while over the limit.
  void Unloaded(Page& page);
  // The page was loaded again or goes away.
  void Forget(const Page& page);
  void SetLimit(std::size_t limit);
  std::size_t GetBytes() const;
  std::size_t GetPageCount() const;

 private:
  struct Entry {
    Page* page;
    std::size_t bytes;
  };
  // Takes the oldest pages out while over the limit and drops their renderings.
  void Trim();

  mutable std::mutex lock_;
  std::list<Entry> pages_;  // most recent first
  std::unordered_map<const Page*, std::list<Entry>::iterator> index_;
  std::size_t bytes_ = 0;
  std::size_t limit_;
};

}  // namespace Core
