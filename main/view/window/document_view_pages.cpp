// The view's changes of its document's page list and pages, each one step of the undo history;
// where headers or footers exist, their manager records the step so that they are laid out anew.

#include <algorithm>
#include <memory>
#include <set>

#include "core/document/document/document.h"
#include "core/document/history/fifo_multiple_action.h"
#include "core/document/history/multiple_action.h"
#include "core/document/pages/delete_page_action.h"
#include "core/document/pages/move_page_action.h"
#include "core/document/pages/rotate_page_action.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "main/view/window/document_view.h"

namespace View {

namespace {

// The manager when it holds headers or footers; null otherwise.
Core::CoreColontitleMng* ActiveColontitles(Core::Document& document) {
  Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(document);
  return manager && !manager->IsEmpty() ? manager : nullptr;
}

// Applies the group and records it, through the header/footer manager when it has items.
void ApplyAndRecord(Core::Document& document, std::unique_ptr<Core::RollableAction> group) {
  if (Core::CoreColontitleMng* manager = ActiveColontitles(document); manager && manager->ExecuteAction(group, true))
    return;
  group->Apply(&document);
  document.GetActionHistory().Push(std::move(group));
}

// The distinct pages of the list that the document has, in ascending order.
std::set<int> PagesOf(const std::vector<unsigned>& pages, const Core::Document& document) {
  std::set<int> found;
  for (const unsigned page : pages)
    if (page < static_cast<unsigned>(document.GetPageCount())) found.insert(static_cast<int>(page));
  return found;
}

}  // namespace

Core::Document* DocumentView::CoreDocument() const {
  const auto controller = GetDocumentController();
  Core::Document* document = controller ? controller->GetCoreDocument() : nullptr;
  return document && document->IsLoaded() ? document : nullptr;
}

std::function<void()> DocumentView::PageActionRefresh() {
  return [this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.lock()) InvalidateAnnotations(true);
  };
}

void DocumentView::DeletePages(const std::vector<unsigned>& pages) {
  Core::Document* document = CoreDocument();
  if (!document) return;
  const std::set<int> doomed = PagesOf(pages, *document);
  // A document keeps at least one page.
  if (doomed.empty() || static_cast<int>(doomed.size()) >= document->GetPageCount()) return;
  ClearSelection();
  auto outer = std::make_unique<Core::FIFOMultipleAction>();
  std::unique_ptr<Core::RollableAction> inner;
  {
    auto group = std::make_unique<Core::MultipleAction>();
    // From the last page down, so that the lower numbers stay valid.
    for (auto page = doomed.rbegin(); page != doomed.rend(); ++page)
      group->Add(std::make_unique<Core::CDelete_Page_Action>(0, *page, PageActionRefresh()));
    inner = std::move(group);
  }
  Core::CoreColontitleMng* manager = ActiveColontitles(*document);
  if (!manager || !manager->AddWrappedAction(inner, *outer, true)) {
    inner->Apply(document);
    outer->Add(std::move(inner));
  }
  if (document->GetPageCount() < GetCurrentPage()) SetCurrentPage(document->GetPageCount());
  document->GetActionHistory().Push(std::move(outer));
}

void DocumentView::RenumberAfterPageMove(std::deque<int>& pages, int source, int target) {
  for (int& page : pages) {
    if (page > source && page <= target) {
      --page;
    } else if (page > target && page < source) {
      ++page;
    }
  }
}

void DocumentView::MovePages(const std::vector<unsigned>& pages, int target) {
  Core::Document* document = CoreDocument();
  if (!document) return;
  const int count = document->GetPageCount();
  if (target < -1 || target >= count) return;
  ClearSelection();
  auto group = std::make_unique<Core::MultipleAction>();
  std::deque<int> queue;
  for (const unsigned page : pages)
    if (page < static_cast<unsigned>(count)) queue.push_back(static_cast<int>(page));
  while (!queue.empty()) {
    const int source = queue.front();
    queue.pop_front();
    group->Add(std::make_unique<Core::CMove_Page_Action>(1, source, target, PageActionRefresh()));
    RenumberAfterPageMove(queue, source, target);
    // The next page lands after this one.
    if (target < source) ++target;
  }
  if (group->IsEmpty()) return;
  ApplyAndRecord(*document, std::move(group));
}

bool DocumentView::RotatePages(const std::vector<unsigned>& pages, int angle) {
  Core::Document* document = CoreDocument();
  if (!document) return false;
  ClearSelection();
  auto group = std::make_unique<Core::MultipleAction>();
  for (const int index : PagesOf(pages, *document)) {
    const auto* page = dynamic_cast<const Core::Page*>(document->GetPage(index));
    if (page && page->GetRotation() == angle) continue;
    group->Add(std::make_unique<Core::CRotate_Page_Action>(1, index, angle));
  }
  if (group->IsEmpty()) return false;
  ApplyAndRecord(*document, std::move(group));
  InvalidateAnnotations(true);
  return true;
}

void DocumentView::SetPageBackground(const std::vector<unsigned>& pages, std::uint32_t color) {
  Core::Document* document = CoreDocument();
  if (!document) return;
  ClearSelection();
  auto group = std::make_unique<Core::MultipleAction>();
  for (const int index : PagesOf(pages, *document)) {
    auto* page = dynamic_cast<Core::Page*>(document->GetPage(index));
    if (!page) continue;
    page->EnsureLoaded();
    group->Add(page->CreateBackgroundAction(color));
  }
  if (group->IsEmpty()) return;
  ApplyAndRecord(*document, std::move(group));
}

}  // namespace View
