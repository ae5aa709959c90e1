#include "main/view/state_continuous.h"

#include <algorithm>

#include "common/math/round.h"
#include "main/view/base_document_view.h"
#include "main/view/page_info.h"
#include "main/view/state_facing.h"
#include "main/view/state_facing_continuous.h"
#include "main/view/state_flipper.h"
#include "main/view/state_single.h"

namespace View {

void StateContinuous::ComputeExtent(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const int count = document->GetPageCount();
  // A document that lost pages since the last pass keeps a current page it has.
  const int current = std::clamp(CurrentPage(), 1, std::max(count, 1));
  if (current != CurrentPage()) StoreCurrentPage(current);
  const int h = static_cast<int>(ClientSize().y);
  const float ruler = static_cast<float>(GetRulerWidth());
  width_ = 0;
  height_ = static_cast<float>(GetTopMargin());
  if (count == 0) {
    // Only the two margins.
    height_ += kBottomMargin;
    rangeTop_ = 0;
    rangeBottom_ = Math::Round(height_) + h - kPageGap;
    return;
  }
  const PageSizes sizes(*document, matrix);
  auto add = [&](int index) {
    const Math::Point size = sizes(index);
    height_ += size.y + kPageGap;
    width_ = std::max(width_, ruler + size.x + kPageGap);
    return size;
  };
  Math::Point currentSize;
  for (int i = 0; i < current; ++i) currentSize = add(i);
  rangeBottom_ = Math::Round(height_) + h - kPageGap;
  rangeTop_ = current == 1 ? 0 : Math::Round(height_ - currentSize.y) - kPageGap;
  if (current == count) {
    height_ += kBottomMargin;
    rangeBottom_ = Math::Round(height_) + h - kPageGap;
    if (current != 1) rangeTop_ = Math::Round(height_ - currentSize.y) - kPageGap - kBottomMargin;
  } else {
    for (int i = current; i < count; ++i) add(i);
    height_ += kBottomMargin;
  }
}

void StateContinuous::ComputeCurrentRange(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const int count = document->GetPageCount();
  const int current = CurrentPage();
  const int h = static_cast<int>(ClientSize().y);
  Math::Point currentSize;
  const float y = GetPagesHeight(0, current - 1, matrix, currentSize);
  rangeBottom_ = Math::Round(y) + h - kPageGap;
  if (current <= 1) {
    rangeTop_ = 0;
  } else {
    rangeTop_ = Math::Round(y - currentSize.y) - kPageGap;
    if (current == count) rangeTop_ -= kBottomMargin;
  }
}

void StateContinuous::PlaceFromCurrentPage(const Math::Matrix& matrix, bool placeAll) {
  ViewDocument* document = Document();
  if (!document) return;
  const int count = document->GetPageCount();
  const Math::Point client = ClientSize();
  const float ruler = static_cast<float>(GetRulerWidth() / 2);
  const PageSizes sizes(*document, matrix);
  float y = 0;
  bool first = true;
  for (int i = std::max(CurrentPage() - 1, 0); (y < client.y || placeAll) && i < count; ++i) {
    const Math::Point size = sizes(i);
    Math::Rectangle rect(0.0f, 0.0f, size.x, size.y);
    if (!first) {
      rect.top = y + kPageGap;
      rect.bottom = rect.top + size.y;
    }
    if (i == 0) rect.Offset(0, static_cast<float>(GetTopMargin()));
    if (first && rangeTop_ != rangeBottom_ && !placeAll)
      rect.Offset(0, -static_cast<float>(scrollY_ - rangeTop_ - kPageBorder));
    rect.left = (std::max(width_, client.x) - size.x - kPageGap) * 0.5f + ruler;
    rect.right = rect.left + size.x;
    if (client.x < width_) rect.Offset(-static_cast<float>(scrollX_ - kPageBorder), 0);
    auto page = std::make_shared<PageInfo>(i, rect);
    y = rect.bottom;
    if (placeAll || IsPlacedPageVisible(*page)) placed_->push_back(std::move(page));
    first = false;
  }
}

int StateContinuous::PageAtPosition(int /*oldPosition*/, int newPosition, int code) {
  ViewDocument* document = Document();
  if (!document) return 0;
  const int count = document->GetPageCount();
  const PageSizes sizes(*document, GetViewMatrix());
  const float y = static_cast<float>(newPosition + (IsDownward(code) ? kPageGap : 0));
  float x = static_cast<float>(GetTopMargin());
  int walked = 0;
  while (walked < count && y >= x) x += sizes(walked++).y + kPageGap;
  return std::clamp(walked, 1, std::max(count, 1));
}

int StateContinuous::PageAtScrollPosition(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return 0;
  const int count = document->GetPageCount();
  const PageSizes sizes(*document, matrix);
  float x = static_cast<float>(GetTopMargin());
  int walked = 0;
  while (walked < count && scrollY_ >= static_cast<int>(x)) x += sizes(walked++).y + kPageGap;
  // Above the first page's top the first page is current, never page 0.
  return std::clamp(walked, 1, std::max(count, 1));
}

bool StateContinuous::IsAtLastPage() {
  const float h = ClientSize().y;
  if (static_cast<float>(scrollY_) >= height_ - h - kBottomMargin) return true;
  return CurrentPage() == PageCount();
}

int StateContinuous::ScrollToPage(int page) {
  scrollY_ = page >= 2 ? Math::Round(GetPagesHeight(0, page - 2)) : 0;
  return scrollY_;
}

void StateContinuous::ScrollToPosition(int page, const Math::Point& point, bool centre) {
  ScrollToPage(page);
  scrollY_ += Math::Round(point.y);
  scrollX_ = Math::Round(point.x);
  if (centre) {
    const Math::Point client = ClientSize();
    scrollX_ = std::max(scrollX_ - static_cast<int>(client.x) / 2, 0);
    scrollY_ = std::max(scrollY_ - static_cast<int>(client.y) / 2, 0);
  }
  StoreCurrentPage(PageAtScrollPosition(GetViewMatrix()));
}

void StateContinuous::GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent,
                                   int& marginX, int& marginY) {
  extent = Math::Point();
  if (document) {
    const int count = document->GetPageCount();
    const PageSizes sizes(*document, matrix);
    for (int i = 0; i < count; ++i) {
      const Math::Point size = sizes(i);
      extent.x = std::max(extent.x, size.x);
      extent.y = std::max(extent.y, size.y);
    }
  }
  marginY += kPageGap;
  marginX += kPageGap + GetRulerWidth() + kPageBorder;
  extent.x += kPageBorder;
}

bool StateContinuous::SetCurrentPage(int& page, bool topVisible) {
  if (page == CurrentPage() && topVisible) return false;
  StoreCurrentPage(page);
  return true;
}

bool StateContinuous::PreviousPage(bool topVisible) {
  const int current = CurrentPage();
  // On page 1 a cut-off top is brought into view first.
  if (current <= 1) return !topVisible;
  if (topVisible) StoreCurrentPage(current - 1);
  return true;
}

std::shared_ptr<LayoutState> StateContinuous::SwitchToSingle(int page, float x, float y) {
  ConvertWithinSingleColumn(page, x, y);
  return std::make_shared<StateSingle>(*this, placed_);
}

std::shared_ptr<LayoutState> StateContinuous::SwitchToContinuous(int, float, float) { return shared_from_this(); }

std::shared_ptr<LayoutState> StateContinuous::SwitchToFacing(int page, float x, float y) {
  ConvertToPairedRows(page, x, y);
  return std::make_shared<StateFacing>(*this, placed_);
}

std::shared_ptr<LayoutState> StateContinuous::SwitchToFacingContinuous(int page, float x, float y) {
  ConvertToPairedRows(page, x, y);
  return std::make_shared<StateFacingContinuous>(*this, placed_);
}

std::shared_ptr<LayoutState> StateContinuous::SwitchToFlipper(int page, float x, float y) {
  ConvertToPairedRows(page, x, y);
  return std::make_shared<StateFlipper>(*this, placed_);
}

}  // namespace View
