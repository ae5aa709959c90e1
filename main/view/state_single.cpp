#include "main/view/state_single.h"

#include <algorithm>

#include "common/math/round.h"
#include "main/view/base_document_view.h"
#include "main/view/page_info.h"
#include "main/view/state_continuous.h"
#include "main/view/state_facing.h"
#include "main/view/state_facing_continuous.h"
#include "main/view/state_flipper.h"

namespace View {

void StateSingle::ComputeExtent(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const int count = document->GetPageCount();
  const int current = std::clamp(CurrentPage(), 1, std::max(count, 1));
  if (current != CurrentPage()) StoreCurrentPage(current);
  const int h = static_cast<int>(ClientSize().y);
  if (count == 0) {
    width_ = static_cast<float>(GetRulerWidth() + kPageGap);
    height_ = static_cast<float>(GetTopMargin() + kBottomMargin);
    rangeTop_ = rangeBottom_ = 0;
    return;
  }
  Math::Point size;
  height_ = GetPagesHeight(0, current - 1, matrix, size);
  rangeBottom_ = Math::Round(height_);
  if (current == 1) {
    rangeTop_ = 0;
  } else {
    rangeTop_ = rangeBottom_ - kPageGap - Math::Round(size.y);
    if (current == count) rangeTop_ -= kBottomMargin;
  }
  // A page that fits has nowhere to scroll within.
  if (h >= rangeBottom_ - rangeTop_) rangeBottom_ = rangeTop_;
  width_ = static_cast<float>(GetRulerWidth()) + size.x + kPageGap;
  if (current < count) height_ += GetPagesHeight(current, count - 1, matrix);
}

void StateSingle::UpdateScrollBars() {
  LayoutState::UpdateScrollBars();
  const int current = CurrentPage();
  const int h = static_cast<int>(ClientSize().y);
  const float need = GetPagesHeight(current - 1, current - 1);
  pagePerScreen_ = static_cast<float>(h) >= need;
  const float width = static_cast<float>(Math::Round(width_));
  if (pagePerScreen_) {
    const Math::Point extent(width, static_cast<float>(h) * static_cast<float>(PageCount()));
    view_->SetScrollRanges(extent);
    view_->SetScrollPosition(BaseDocumentView::kVertical, (current - 1) * h);
    view_->SetScrollPosition(BaseDocumentView::kHorizontal, scrollX_);
    view_->SetScrollSizes(extent);
  } else {
    const Math::Point extent(width, static_cast<float>(Math::Round(height_)));
    view_->SetScrollRanges(extent);
    view_->SetScrollPosition(BaseDocumentView::kVertical, scrollY_);
    view_->SetScrollPosition(BaseDocumentView::kHorizontal, scrollX_);
    view_->SetScrollSizes(extent);
  }
}

bool StateSingle::ValidateVerticalPosition(float& position) {
  if (!pagePerScreen_) return LayoutState::ValidateVerticalPosition(position);
  const int count = PageCount();
  if (CurrentPage() != count) return true;
  return position <= static_cast<float>(count - 1) * ClientSize().y;
}

int StateSingle::PageAtScreenPosition(ViewDocument& document, int oldPosition, int newPosition, int code) {
  const int h = std::max(static_cast<int>(ClientSize().y), 1);
  int k = 0;
  if (IsRelative(code))
    k = oldPosition / h + (IsDownward(code) ? 1 : -1);
  else
    k = newPosition / h;
  return std::clamp(k + 1, 1, std::max(document.GetPageCount(), 1));
}

int StateSingle::PageAtOffsetPosition(ViewDocument& document, int newPosition, int code) {
  const int count = document.GetPageCount();
  if (count == 0) return 0;
  const int h = static_cast<int>(ClientSize().y);
  const PageSizes sizes(document, GetViewMatrix());
  float y = static_cast<float>(GetTopMargin());
  int d = 0;
  for (; d < count; ++d) {
    y += sizes(d).y + kPageGap;
    if (y >= static_cast<float>(newPosition) || d == count - 1) break;
  }
  // Moving down, the view's bottom edge passing the page's bottom reaches the next page.
  if (IsDownward(code) && Math::Round(y) - kPageGap - h < newPosition) ++d;
  return std::min(d + 1, count);
}

void StateSingle::PlacePages(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const int count = document->GetPageCount();
  const int current = CurrentPage();
  if (current < 1 || current > count) return;
  const Math::Point client = ClientSize();
  const Math::Point size = PageSizes(*document, matrix)(current - 1);
  const int pw = Math::Round(size.x);
  const int ph = Math::Round(size.y);
  const int ruler = GetRulerWidth();
  Math::Rectangle rect(static_cast<float>(ruler), 0.0f, static_cast<float>(ruler + pw), static_cast<float>(ph));
  if (current == 1) rect.Offset(0, static_cast<float>(GetTopMargin()));
  // The space a page needs to be shown whole: its gap, the bottom margin below the last page and
  // the top margin above the first, as the page's own rectangle starts below it.
  int need = ph + kPageGap;
  if (current == count) need += kBottomMargin;
  if (current == 1) need += GetTopMargin();
  const int h = static_cast<int>(client.y);
  const int w = static_cast<int>(client.x);
  if (need < h) {
    rect.top = static_cast<float>((h - kPageGap - ph) / 2);
    rect.bottom = rect.top + static_cast<float>(ph);
  }
  if (rangeTop_ != rangeBottom_) rect.Offset(0, -static_cast<float>(scrollY_ - rangeTop_ - kPageBorder));
  if (pw < w) {
    rect.left = static_cast<float>((w - kPageGap - pw) / 2 + ruler / 2);
    rect.right = rect.left + static_cast<float>(pw);
  }
  if (width_ > client.x) rect.Offset(-static_cast<float>(scrollX_ - kPageBorder), 0);
  placed_->push_back(std::make_shared<PageInfo>(current - 1, rect));
}

int StateSingle::ScrollToPage(int page) {
  scrollY_ = page >= 2 ? Math::Round(GetPagesHeight(0, page - 2)) : 0;
  return scrollY_;
}

void StateSingle::ScrollToPosition(int page, const Math::Point& point, bool centre) {
  ScrollToPage(page);
  scrollY_ += Math::Round(point.y);
  scrollX_ = Math::Round(point.x);
  if (centre) {
    const Math::Point client = ClientSize();
    scrollX_ -= static_cast<int>(client.x) / 2;
    scrollY_ -= static_cast<int>(client.y) / 2;
  }
  StoreCurrentPage(page);
}

void StateSingle::GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                               int& marginY) {
  const int current = CurrentPage();
  extent = document ? PageSizes(*document, matrix)(current - 1) : Math::Point();
  marginY += kPageGap;
  if (current == 1) marginY += GetTopMargin();
  if (document && current == document->GetPageCount()) marginY += kBottomMargin;
  marginX += kPageGap + GetRulerWidth() + kPageBorder;
  extent.x += 2 * kPageBorder;
}

bool StateSingle::SetCurrentPage(int& page, bool) {
  if (page == CurrentPage()) return false;
  StoreCurrentPage(page);
  return true;
}

bool StateSingle::PreviousPage(bool) {
  const int current = CurrentPage();
  if (current <= 1) return false;
  StoreCurrentPage(current - 1);
  return true;
}

std::shared_ptr<LayoutState> StateSingle::SwitchToSingle(int, float, float) { return shared_from_this(); }

std::shared_ptr<LayoutState> StateSingle::SwitchToContinuous(int, float, float) {
  return std::make_shared<StateContinuous>(*this, placed_);
}

std::shared_ptr<LayoutState> StateSingle::SwitchToFacing(int, float, float) {
  ConvertToPairedRows(-1, 0, 0);
  return std::make_shared<StateFacing>(*this, placed_);
}

std::shared_ptr<LayoutState> StateSingle::SwitchToFacingContinuous(int, float, float) {
  ConvertToPairedRows(-1, 0, 0);
  return std::make_shared<StateFacingContinuous>(*this, placed_);
}

std::shared_ptr<LayoutState> StateSingle::SwitchToFlipper(int, float, float) {
  ConvertToPairedRows(-1, 0, 0);
  return std::make_shared<StateFlipper>(*this, placed_);
}

}  // namespace View
