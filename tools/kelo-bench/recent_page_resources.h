#pragma once
// The resource uses of the last pages a bench went through, held after each page unloads, so that
// the fonts they share with the pages after them stay loaded (as a viewer's open pages and the
// peers' font caches keep them) instead of being read again for every page. What holds a page's
// drawing (form XObjects and images, patterns, shadings) is not held: a form of vector art is
// its whole parsed content, which would stay for as many pages.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "core/content/resources/page_repository.h"
#include "core/document/document/resource_kind.h"
#include "core/page/page/page.h"

namespace KeloBench {

class RecentPageResources {
 public:
  // `store` is the document's repository; `pages` how many pages' uses are held.
  RecentPageResources(std::shared_ptr<Core::Repository> store, std::size_t pages)
      : store_(std::move(store)), pages_(pages) {}

  // Takes a use of every resource of the kinds kept that the page holds now; call it before the
  // page unloads.
  void Keep(Core::Page& page) { Keep(page.GetRepository()); }
  void Keep(const Core::PageRepository& resources) {
    auto kept = std::make_unique<Core::PageRepository>(store_);
    for (std::int32_t kind = 0; kind < Core::kResourceKindCount; ++kind) {
      if (!IsKept(kind)) continue;
      for (const auto& entry : resources.GetEntries(kind)) kept->AddResource(entry.second);
    }
    recent_.push_back(std::move(kept));
    if (recent_.size() > pages_) recent_.pop_front();
  }

  static bool IsKept(std::int32_t kind) {
    return kind != Core::ERK_XObject && kind != Core::ERK_Pattern && kind != Core::ERK_Shading;
  }

 private:
  std::shared_ptr<Core::Repository> store_;
  std::size_t pages_;
  std::deque<std::unique_ptr<Core::PageRepository>> recent_;
};

}  // namespace KeloBench
