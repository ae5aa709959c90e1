// The moves of the rows layouts: scrolling, dragging, page steps, zoom changes and the changes to
// the other layouts.
#include <algorithm>
#include <typeinfo>

#include "common/math/round.h"
#include "main/view/flipper/state_flipper.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_rows_state.h"
#include "main/view/window/base_document_view.h"

namespace View {

bool PageRowsState::IsAtFirstPage() { return continuous_ ? scrollY_ <= GetTopMargin() : CurrentPage() == 1; }

bool PageRowsState::IsAtLastPage() {
  if (continuous_ && static_cast<float>(scrollY_) >= height_ - ClientSize().y - kBottomMargin) return true;
  return LaidRows().InLastRow(CurrentPage() - 1);
}

void PageRowsState::UpdateScrollBars() {
  const Math::Point client = ClientSize();
  const int h = static_cast<int>(client.y);
  if (continuous_) {
    if (Math::Round(height_) - scrollY_ < h) {
      // Scrolled past the end, for instance by a zoom-out.
      scrollY_ = Math::Round(height_) - h;
      StoreCurrentPage(PageAtPosition(scrollY_, scrollY_, kScrollBy));
      ComputeCurrentRange(GetViewMatrix());
    }
    LayoutState::UpdateScrollBars();
    if (client.y > height_) scrollY_ = 0;
    const Math::Point extent(static_cast<float>(Math::Round(width_)), static_cast<float>(Math::Round(height_)));
    view_->SetScrollRanges(extent);
    view_->SetScrollSizes(extent);
    view_->SetScrollPosition(BaseDocumentView::kVertical, scrollY_);
    view_->SetScrollPosition(BaseDocumentView::kHorizontal, scrollX_);
    return;
  }
  LayoutState::UpdateScrollBars();
  const int current = CurrentPage();
  const PageRows rows = LaidRows();
  pagePerScreen_ = static_cast<float>(h) >= GetPagesHeight(current - 1, current - 1);
  const float width = static_cast<float>(Math::Round(width_));
  const Math::Point extent = pagePerScreen_
                                 ? Math::Point(width, static_cast<float>(rows.RowCount()) * static_cast<float>(h))
                                 : Math::Point(width, static_cast<float>(Math::Round(height_)));
  view_->SetScrollRanges(extent);
  view_->SetScrollPosition(BaseDocumentView::kVertical, pagePerScreen_ ? rows.RowNumber(current - 1) * h : scrollY_);
  view_->SetScrollPosition(BaseDocumentView::kHorizontal, scrollX_);
  view_->SetScrollSizes(extent);
}

void PageRowsState::UpdateScrollBarVisibility() {
  LayoutState::UpdateScrollBarVisibility();
  if (!continuous_) return;
  const int current = CurrentPage();
  view_->ShowVertScrollBar(ClientSize().y <= GetPagesHeight(current - 1, current - 1));
}

bool PageRowsState::ValidateVerticalPosition(float& position) {
  if (!pagePerScreen_) return LayoutState::ValidateVerticalPosition(position);
  const PageRows rows = LaidRows();
  if (!rows.InLastRow(CurrentPage() - 1)) return true;
  return position <= static_cast<float>(rows.RowCount() - 1) * ClientSize().y;
}

int PageRowsState::PageAtPosition(int oldPosition, int newPosition, int code) {
  if (continuous_)
    return RowAtOffset(static_cast<float>(newPosition + (IsDownward(code) ? kPageGap : 0)), false, GetViewMatrix());
  ViewDocument* document = Document();
  if (!document) return 0;
  return pagePerScreen_ ? PageAtScreenPosition(*document, oldPosition, newPosition, code)
                        : PageAtOffsetPosition(*document, newPosition, code);
}

int PageRowsState::PageAtScreenPosition(ViewDocument& document, int oldPosition, int newPosition, int code) {
  const PageRows rows = RowsOf(document.GetPageCount());
  if (rows.Count() == 0) return 0;
  const int h = std::max(static_cast<int>(ClientSize().y), 1);
  int row = 0;
  if (IsRelative(code))
    row = oldPosition / h + (IsDownward(code) ? 1 : -1);
  else
    row = newPosition / h;
  return rows.RowStartAt(std::clamp(row, 0, rows.RowCount() - 1)) + 1;
}

int PageRowsState::PageAtOffsetPosition(ViewDocument& document, int newPosition, int code) {
  const PageRows rows = RowsOf(document.GetPageCount());
  if (rows.Count() == 0) return 0;
  const int h = static_cast<int>(ClientSize().y);
  const PageSizes sizes(document, GetViewMatrix());
  float y = static_cast<float>(GetTopMargin());
  int r = 0;
  while (true) {
    y += RowHeight(sizes, rows, r) + kPageGap;
    if (y >= static_cast<float>(newPosition) || rows.InLastRow(r)) break;
    r = rows.NextRowStart(r);
  }
  // Moving down, the view's bottom edge passing the row's bottom reaches the next row.
  if (IsDownward(code) && Math::Round(y) - kPageGap - h < newPosition && !rows.InLastRow(r)) r = rows.NextRowStart(r);
  return r + 1;
}

int PageRowsState::RowAtOffset(float offset, bool integerTops, const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return 0;
  const PageRows rows = LaidRows();
  if (rows.Count() == 0) return 1;
  const PageSizes sizes(*document, matrix);
  float x = static_cast<float>(GetTopMargin());
  int found = 0;
  for (int r = 0; r < rows.Count(); r = rows.NextRowStart(r)) {
    if (offset < (integerTops ? static_cast<float>(static_cast<int>(x)) : x)) break;
    found = r;
    x += RowHeight(sizes, rows, r) + kPageGap;
  }
  return found + 1;
}

// The first page of the row at the top, as the scrolling counts it. Rows of two measure their
// pages at the view's zoom, also when asked with another matrix.
int PageRowsState::PageAtScrollPosition(const Math::Matrix& matrix) {
  if (!continuous_) return CurrentPage();
  return RowAtOffset(static_cast<float>(scrollY_), true, pagesPerRow_ == 1 ? matrix : GetViewMatrix());
}

void PageRowsState::VerticalScroll(int oldPosition, int newPosition, int code) {
  if (!pagePerScreen_) {
    LayoutState::VerticalScroll(oldPosition, newPosition, code);
    return;
  }
  const int page = PageAtPosition(oldPosition, newPosition, code);
  if (page < 1) return;
  ScrollToPosition(page, Math::Point(static_cast<float>(scrollX_), 0.0f), false);
  view_->StoreZoom(view_->GetEffectiveZoom());
}

void PageRowsState::DragTo(int x, int y) {
  const Math::Point client = ClientSize();
  const int dx = static_cast<int>(dragAnchor_.x) - x;
  int dy = static_cast<int>(dragAnchor_.y) - y;
  const int startY = static_cast<int>(dragStartScroll_.y);
  if (continuous_) {
    // A document that fits the client area does not pan.
    if (client.x > width_ && client.y > height_) return;
    if (static_cast<float>(x) == dragAnchor_.x && static_cast<float>(y) == dragAnchor_.y) return;
  } else {
    // Whole rows do not pan vertically, nor does a row that fits.
    const int h = static_cast<int>(client.y);
    if (pagePerScreen_ || rangeTop_ == rangeBottom_)
      dy = 0;
    else
      dy = std::clamp(startY + dy, rangeTop_, std::max(rangeTop_, rangeBottom_ - h)) - startY;
    if (static_cast<float>(x) == dragAnchor_.x && dy == 0) return;
  }
  scrollX_ = static_cast<int>(dragStartScroll_.x);
  scrollY_ = startY;
  ScrollBy(dx, dy);
  view_->Relayout();
}

bool PageRowsState::AutoScrollStep(int dx, int dy) {
  const Math::Point client = ClientSize();
  int x = scrollX_ + 10 * dx;
  x = x < 0 ? 0 : std::max(0, std::min(x, static_cast<int>(width_) - static_cast<int>(client.x)));
  // One row at a time scrolls within the current row's range, the continuous column over all of it.
  const int top = continuous_ ? 0 : rangeTop_;
  const int bottom = continuous_ ? static_cast<int>(height_) : rangeBottom_;
  int y = scrollY_ + 10 * dy;
  y = y < top ? top : std::max(top, std::min(y, bottom - static_cast<int>(client.y)));
  if (x == scrollX_ && y == scrollY_) return false;
  if (!continuous_ || y == scrollY_) {
    scrollX_ = x;
    scrollY_ = y;
    return true;
  }
  int offsetInPage = 0;
  int index = 0;
  PageAtOffset(y, offsetInPage, index);
  ScrollToPosition(index + 1, Math::Point(static_cast<float>(x), static_cast<float>(offsetInPage)), false);
  return true;
}

int PageRowsState::ScrollToPage(int page) {
  scrollY_ = page >= 2 ? Math::Round(GetPagesHeight(0, page - 2)) : 0;
  return scrollY_;
}

void PageRowsState::ScrollToPosition(int page, const Math::Point& point, bool centre) {
  if (!Document()) return;
  const PageRows rows = LaidRows();
  const int index = std::clamp(page - 1, 0, std::max(rows.Count() - 1, 0));
  const int start = rows.RowStart(index);
  ScrollToPage(start + 1);
  scrollY_ += Math::Round(point.y);
  const Math::Matrix matrix = GetViewMatrix();
  // A right-hand page stands its left partner's width and the facing gap across; so does the lone
  // first page in the continuous rows, placed in the right-hand column.
  if (start != index || (continuous_ && rows.FirstOnRight() && index == 0))
    scrollX_ = Math::Round(point.x + PageSize(start, matrix).x) + kPageBorder + kFacingGap;
  else
    scrollX_ = Math::Round(point.x);
  if (centre) {
    const Math::Point client = ClientSize();
    scrollX_ -= static_cast<int>(client.x) / 2;
    scrollY_ -= static_cast<int>(client.y) / 2;
    // The continuous column keeps a centred view from starting above or left of the document.
    if (continuous_ && pagesPerRow_ == 1) {
      scrollX_ = std::max(scrollX_, 0);
      scrollY_ = std::max(scrollY_, 0);
    }
  }
  StoreCurrentPage(continuous_ ? PageAtScrollPosition(matrix) : start + 1);
}

bool PageRowsState::SetCurrentPage(int& page, bool topVisible) {
  const PageRows rows = LaidRows();
  const int start = rows.RowStart(page - 1);
  // The continuous layouts step again to the current row when its top is out of sight.
  if (continuous_ ? topVisible && start == rows.RowStart(CurrentPage() - 1) : CurrentPage() == start + 1) return false;
  StoreCurrentPage(start + 1);
  return true;
}

bool PageRowsState::NextPage() {
  if (!Document()) return false;
  const PageRows rows = LaidRows();
  const int current = CurrentPage();
  if (rows.InLastRow(current - 1)) return false;
  StoreCurrentPage(rows.NextRowStart(rows.RowStart(current - 1)) + 1);
  return true;
}

bool PageRowsState::PreviousPage(bool topVisible) {
  const int current = CurrentPage();
  // Continuous, a current row whose top is cut off is brought into view first, on page 1 too.
  if (current <= 1) return continuous_ && !topVisible;
  if (!continuous_ || topVisible) StoreCurrentPage(LaidRows().PreviousRowStart(current - 1) + 1);
  return true;
}

int PageRowsState::OnZoomChanged(float& newZoom, float& oldZoom) {
  if (newZoom == oldZoom) return CurrentPage();
  ViewDocument* document = Document();
  if (!document || oldZoom == 0) return 0;
  const float ratio = newZoom / oldZoom;
  const Math::Point client = ClientSize();
  const Math::Point mouse = view_->GetCursorPosition();
  Math::Matrix newMatrix;
  newMatrix.Rotate(view_->GetRotation(), true);
  newMatrix.Scale(newZoom, true);

  std::shared_ptr<PageInfo> under;
  float offset = 0;
  if (mouse.x > 0 && mouse.x < client.x && mouse.y > 0 && mouse.y < client.y) under = PageUnderPoint(mouse, offset);
  if (under) {
    // The document offset of the row's top; the first row's starts below the top margin.
    const int start = LaidRows().RowStart(under->GetPageIndex());
    const float top = start >= 1 ? GetPagesHeight(0, start - 1, newMatrix) : static_cast<float>(GetTopMargin());
    scrollY_ = Math::Round(offset * ratio + top - mouse.y);
    const float x = static_cast<float>(scrollX_);
    // Past the left page, the right-hand page keeps its place beyond the facing gap.
    if (pagesPerRow_ == 1 || PageSizes(*document, newMatrix)(CurrentPage() - 1).x > x * ratio)
      scrollX_ = Math::Round((x + mouse.x) * ratio - mouse.x);
    else
      scrollX_ = Math::Round((x + mouse.x - kFacingGap) * ratio + kFacingGap - mouse.x);
  } else {
    Math::Matrix oldMatrix;
    oldMatrix.Rotate(view_->GetRotation(), true);
    oldMatrix.Scale(oldZoom, true);
    const int current = CurrentPage();
    const float top = GetPagesHeight(0, current - 2, oldMatrix) + 1;
    const float newTop = GetPagesHeight(0, current - 2, newMatrix) + 1;
    scrollY_ = Math::Round(static_cast<float>(scrollY_ - Math::Round(top)) * ratio) + Math::Round(newTop);
    scrollX_ = Math::Round(static_cast<float>(scrollX_) * ratio);
  }
  return PageAtScrollPosition(newMatrix);
}

template <class Next>
std::shared_ptr<LayoutState> PageRowsState::Switch(int page, float x, float y) {
  if (typeid(*this) == typeid(Next)) return shared_from_this();
  if (Next::kPagesPerRow == 1) {
    if (pagesPerRow_ == 2)
      ConvertToSingleColumn(page, x, y);
    else if (continuous_)
      ConvertWithinSingleColumn(page, x, y);
  } else if (pagesPerRow_ == 1) {
    // From one page at a time the current page is paired, not the anchor.
    ConvertToPairedRows(continuous_ ? page : -1, x, y);
  } else if (continuous_) {
    ConvertBetweenRows(page, x, y);
  }
  return std::make_shared<Next>(*this, placed_);
}

std::shared_ptr<LayoutState> PageRowsState::SwitchToSingle(int page, float x, float y) {
  return Switch<StateSingle>(page, x, y);
}

std::shared_ptr<LayoutState> PageRowsState::SwitchToContinuous(int page, float x, float y) {
  return Switch<StateContinuous>(page, x, y);
}

std::shared_ptr<LayoutState> PageRowsState::SwitchToFacing(int page, float x, float y) {
  return Switch<StateFacing>(page, x, y);
}

std::shared_ptr<LayoutState> PageRowsState::SwitchToFacingContinuous(int page, float x, float y) {
  return Switch<StateFacingContinuous>(page, x, y);
}

std::shared_ptr<LayoutState> PageRowsState::SwitchToFlipper(int page, float x, float y) {
  return Switch<StateFlipper>(page, x, y);
}

}  // namespace View
