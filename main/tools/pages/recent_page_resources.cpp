/*
 * Acquires a use of each resource of a page about to be unloaded and releases them page by page,
 * oldest first. Each acquire in Keep is matched by one release in ReleaseOldest, as both go
 * through the same list.
 */
#include "main/tools/pages/recent_page_resources.h"

#include <cstdint>
#include <utility>

#include "core/content/resources/page_repository.h"
#include "core/content/resources/resource.h"
#include "core/document/document/repository.h"
#include "core/document/document/resource_kind.h"
#include "core/page/page/page.h"

namespace Tools {

void RecentPageResources::Keep(Core::Page& page) {
  Core::PageRepository& resources = page.GetRepository();
  Kept kept{resources.GetStore(), {}};
  {
    const Core::Page::ContentLock hold(page);
    for (std::int32_t kind = 0; kind < Core::kResourceKindCount; ++kind)
      for (const auto& entry : resources.GetEntries(kind)) kept.uses.push_back(entry.second);
  }
  // Without a store there is nothing to acquire from, and the page takes no place in the queue.
  if (!kept.store) return;
  for (const auto& resource : kept.uses) kept.store->AcquireResource(resource);
  pages_.push_back(std::move(kept));
  // The ninth page makes the size 9, so the first one's uses go back.
  if (pages_.size() > kPages) ReleaseOldest();
}

void RecentPageResources::Clear() {
  while (!pages_.empty()) ReleaseOldest();
}

void RecentPageResources::ReleaseOldest() {
  for (const auto& resource : pages_.front().uses) pages_.front().store->ReleaseResource(resource);
  pages_.pop_front();
}

}  // namespace Tools
