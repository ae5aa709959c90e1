#pragma once
// Uses of the resources of the last pages given back (loaded for a change, written back and
// unloaded), kept until a few more pages have taken their own: the pages of a document mostly
// share their fonts and forms, which would otherwise be read anew (a font's program and all) for
// nearly every page.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace Core {
class Page;
class Repository;
class Resource;
}  // namespace Core

namespace Tools {

class RecentPageResources {
 public:
  RecentPageResources() = default;
  RecentPageResources(const RecentPageResources&) = delete;
  RecentPageResources& operator=(const RecentPageResources&) = delete;
  ~RecentPageResources() { Clear(); }

  // Takes a use of every resource the loaded page's maps hold; the uses kept for the oldest page
  // go back once kPages pages are kept.
  void Keep(Core::Page& page);
  // Gives every use back.
  void Clear();

 private:
  static constexpr std::size_t kPages = 8;

  struct Kept {
    Core::Repository* store;
    std::vector<std::shared_ptr<Core::Resource>> uses;
  };

  void ReleaseOldest();

  std::deque<Kept> pages_;
};

}  // namespace Tools
