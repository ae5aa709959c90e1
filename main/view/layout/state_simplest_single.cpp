#include "main/view/layout/state_simplest_single.h"

#include <algorithm>

#include "common/math/round.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/base_document_view.h"

namespace View {

int StateSimplestSingle::ListCount() const { return view_->GetPageListCount(); }

int StateSimplestSingle::ListedPage(int position) const { return view_->GetPageListEntry(position); }

int StateSimplestSingle::GetTopMargin() { return view_->AreRulersShown() ? kTopMargin : 0; }

int StateSimplestSingle::GetRulerWidth() { return view_->AreRulersShown() ? kRulerWidth : 0; }

float StateSimplestSingle::GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) {
  ViewDocument* document = Document();
  if (!document) return 0;
  const PageSizes sizes(*document, matrix);
  float height = 0;
  for (int position = first + 1; position <= last + 1; ++position) {
    lastSize = sizes(ListedPage(position));
    height += lastSize.y;
  }
  return height + static_cast<float>(GetTopMargin());
}

void StateSimplestSingle::ComputeExtent(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const int count = ListCount();
  height_ = GetPagesHeight(0, count - 1, matrix);
  rangeTop_ = 0;
  rangeBottom_ = std::max(count - 1, 0);
  width_ = document->GetPageSize(ListedPage(CurrentPage())).x;
}

void StateSimplestSingle::UpdateScrollBars() {
  const Math::Point extent(0.0f, static_cast<float>(std::max(ListCount() - 1, 0)));
  view_->SetScrollRanges(extent);
  view_->SetScrollPosition(BaseDocumentView::kVertical, scrollY_);
  view_->SetScrollPosition(BaseDocumentView::kHorizontal, scrollX_);
  view_->SetScrollSizes(extent);
}

void StateSimplestSingle::VerticalScroll(int, int newPosition, int) {
  scrollY_ = newPosition;
  int page = newPosition + 1;
  SetCurrentPage(page, false);
  view_->SetScrollPosition(BaseDocumentView::kVertical, scrollY_);
}

// The scroll position counts from 0, the current page from 1.
int StateSimplestSingle::ScrollToPage(int page) {
  scrollY_ = std::max(page - 1, 0);
  return scrollY_;
}

void StateSimplestSingle::ScrollToPosition(int page, const Math::Point& point, bool centre) {
  scrollY_ = page;
  scrollX_ = Math::Round(point.x);
  if (centre) scrollX_ -= static_cast<int>(ClientSize().x) / 2;
  StoreCurrentPage(page + 1);
}

bool StateSimplestSingle::IsAtLastPage() { return CurrentPage() == ListCount(); }

bool StateSimplestSingle::NextPage() {
  if (CurrentPage() >= ListCount()) return false;
  StoreCurrentPage(CurrentPage() + 1);
  return true;
}

bool StateSimplestSingle::PreviousPage(bool) {
  if (CurrentPage() <= 1) return false;
  StoreCurrentPage(CurrentPage() - 1);
  return true;
}

bool StateSimplestSingle::SetCurrentPage(int& page, bool) {
  if (page == CurrentPage()) return false;
  StoreCurrentPage(page);
  return true;
}

void StateSimplestSingle::GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent,
                                       int& marginX, int& marginY) {
  if (!document) return;
  extent = PageSizes(*document, matrix)(ListedPage(CurrentPage()));
  marginX = GetRulerWidth() + 5;
  marginY = GetTopMargin() + 5;
}

void StateSimplestSingle::PlacePages(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const int index = ListedPage(CurrentPage());
  if (index < 0) return;
  const Math::Point size = PageSizes(*document, matrix)(index);
  const float rw = static_cast<float>(GetRulerWidth());
  const float th = static_cast<float>(GetTopMargin());
  Math::Rectangle rect;
  switch (view_->GetFitting()) {
    case PageManager::kFitPaper:
    case PageManager::kFitPageToPaper: rect = Math::Rectangle(rw, th, rw + size.x, th + size.y); break;
    case PageManager::kFitPaperAutoRotate:
    case PageManager::kFitPageToPaperAutoRotate: {
      const float scale = view_->GetZoom() / 100.0f;
      float sw = view_->GetReferenceSize().x * scale;
      float sh = view_->GetReferenceSize().y * scale;
      if (view_->GetFitting() == PageManager::kFitPageToPaperAutoRotate && sw > 0 && sh > 0) {
        const float grow = std::max(size.x / sw, size.y / sh);
        sw *= grow;
        sh *= grow;
      }
      rect.left = (sw - size.x + 1) * 0.5f + rw;
      rect.top = (sh - size.y + 1) * 0.5f + th;
      rect.right = rect.left + size.x;
      rect.bottom = rect.top + size.y;
      break;
    }
    default: break;
  }
  placed_->push_back(std::make_shared<PageInfo>(index, rect));
}

}  // namespace View
