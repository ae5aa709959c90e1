// The view binding's navigation role: where the view stands among the pages, moving between them,
// and repainting what a command changed.

#include "main/document/controller/document_view_binding.h"
#include "main/view/layout/page_manager.h"

namespace Documents {

bool DocumentViewBinding::IsAtFirstPage() const { return view_->GetPageManager().IsAtFirstPage(); }

bool DocumentViewBinding::IsAtLastPage() const { return view_->GetPageManager().IsAtLastPage(); }

int DocumentViewBinding::GetCentralPage() const { return view_->FindCurrentPage(); }

int DocumentViewBinding::GetPageCount() const { return view_->GetPageCount(); }

std::vector<int> DocumentViewBinding::GetShownPages() const {
  // Only the flipper shows its pages as one spread; the other layouts name the central page.
  std::vector<int> pages;
  if (view_->GetLayout() != View::PageManager::kFlipper) return pages;
  for (const int index : view_->GetPageManager().GetVisiblePageIndices()) pages.push_back(index + 1);
  return pages;
}

void DocumentViewBinding::PrevPage() { view_->GoToPreviousPage(); }

void DocumentViewBinding::NextPage() { view_->GoToNextPage(); }

void DocumentViewBinding::GoToPage(int page) {
  if (page < 1 || page > view_->GetPageCount()) return;
  view_->GoToPage(page);
}

void DocumentViewBinding::UpdateCaret() { view_->UpdateCaret(); }

void DocumentViewBinding::UpdateTransformer() {}

void DocumentViewBinding::InvalidateAnnotations() { view_->InvalidateAnnotations(false); }

void DocumentViewBinding::Invalidate() { view_->Invalidate(); }

}  // namespace Documents
