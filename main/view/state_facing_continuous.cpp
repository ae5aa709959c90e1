#include "main/view/state_facing_continuous.h"

#include <algorithm>

#include "common/math/round.h"
#include "main/view/base_document_view.h"
#include "main/view/page_info.h"
#include "main/view/state_continuous.h"
#include "main/view/state_facing.h"
#include "main/view/state_flipper.h"
#include "main/view/state_single.h"

namespace View {

void StateFacingContinuous::ComputeExtent(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = Rows();
  const int count = rows.Count();
  const int current = count == 0 ? 1 : rows.RowStart(std::clamp(CurrentPage(), 1, count) - 1) + 1;
  if (current != CurrentPage()) StoreCurrentPage(current);
  const int h = static_cast<int>(ClientSize().y);
  const float ruler = static_cast<float>(GetRulerWidth());
  width_ = 0;
  height_ = static_cast<float>(GetTopMargin());
  if (count == 0) {
    height_ += kBottomMargin;
    rangeTop_ = 0;
    rangeBottom_ = Math::Round(height_) + h - kPageGap;
    return;
  }
  const PageSizes sizes(*document, matrix);
  auto add = [&](int r) {
    const float rowHeight = RowHeight(sizes, rows, r);
    height_ += rowHeight + kPageGap;
    float rowWidth = ruler + sizes(r).x + kPageGap;
    if (rows.HasPartner(r)) rowWidth += kFacingGap + sizes(r + 1).x;
    width_ = std::max(width_, rowWidth);
    return rowHeight;
  };
  const int start = current - 1;
  float currentHeight = 0;
  for (int r = 0; r <= start; r = rows.NextRowStart(r)) currentHeight = add(r);
  // The last row's range takes in the bottom margin below it.
  const int below = rows.InLastRow(start) ? kBottomMargin : 0;
  height_ += static_cast<float>(below);
  rangeBottom_ = Math::Round(height_) + h - kPageGap;
  rangeTop_ = start == 0 ? 0 : Math::Round(height_ - currentHeight) - kPageGap - below;
  if (below == 0) {
    for (int r = rows.NextRowStart(start); r < count; r = rows.NextRowStart(r)) add(r);
    height_ += kBottomMargin;
  }
}

void StateFacingContinuous::ComputeCurrentRange(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = Rows();
  const int start = rows.RowStart(std::max(CurrentPage() - 1, 0));
  const int h = static_cast<int>(ClientSize().y);
  // Through the current row, with the bottom margin when it is the last row.
  const float y = GetPagesHeight(0, start, matrix);
  const float rowHeight = RowHeight(PageSizes(*document, matrix), rows, start);
  rangeBottom_ = Math::Round(y) + h - kPageGap;
  rangeTop_ = start == 0 ? 0 : Math::Round(y - rowHeight) - kPageGap;
  if (rows.InLastRow(start) && start != 0) rangeTop_ -= kBottomMargin;
}

void StateFacingContinuous::PlaceFromCurrentPage(const Math::Matrix& matrix, bool placeAll) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = Rows();
  const int count = rows.Count();
  const Math::Point client = ClientSize();
  const float ruler = static_cast<float>(GetRulerWidth() / 2);
  const PageSizes sizes(*document, matrix);
  float y = 0;
  bool first = true;
  for (int r = rows.RowStart(std::max(CurrentPage() - 1, 0)); (y < client.y || placeAll) && r < count;
       r = rows.NextRowStart(r)) {
    // The lone first page stands in the right-hand column, as if a page of its width stood left.
    const bool lone = !rows.HasPartner(r) && rows.FirstOnRight() && r == 0;
    const Math::Point leftSize = sizes(r);
    const Math::Point rightSize = rows.HasPartner(r) ? sizes(r + 1) : Math::Point();
    const float rowHeight = std::max(leftSize.y, rightSize.y);
    float top = first ? 0.0f : y + kPageGap;
    if (r == 0) top += static_cast<float>(GetTopMargin());
    if (first && rangeTop_ != rangeBottom_ && !placeAll) top -= static_cast<float>(scrollY_ - rangeTop_ - kPageBorder);
    const float rowWidth =
        lone ? 2 * leftSize.x + kFacingGap : leftSize.x + (rows.HasPartner(r) ? kFacingGap + rightSize.x : 0.0f);
    float x = (std::max(width_, client.x) - rowWidth - kPageGap) * 0.5f + ruler;
    if (client.x < width_) x -= static_cast<float>(scrollX_ - kPageBorder);
    auto place = [&](int index, const Math::Point& size, float left) {
      const Math::Rectangle rect(left, top + (rowHeight - size.y) * 0.5f, left + size.x,
                                 top + (rowHeight - size.y) * 0.5f + size.y);
      auto page = std::make_shared<PageInfo>(index, rect);
      if (placeAll || IsPlacedPageVisible(*page)) placed_->push_back(std::move(page));
    };
    if (lone) {
      place(r, leftSize, x + leftSize.x + kFacingGap);
    } else {
      place(r, leftSize, x);
      if (rows.HasPartner(r)) place(r + 1, rightSize, x + leftSize.x + kFacingGap);
    }
    y = top + rowHeight;
    first = false;
  }
}

int StateFacingContinuous::RowAtOffset(float offset, bool integerTops) {
  ViewDocument* document = Document();
  if (!document) return 0;
  const PageRows rows = Rows();
  if (rows.Count() == 0) return 1;
  const PageSizes sizes(*document, GetViewMatrix());
  float x = static_cast<float>(GetTopMargin());
  int found = 0;
  for (int r = 0; r < rows.Count(); r = rows.NextRowStart(r)) {
    if (offset < (integerTops ? static_cast<float>(static_cast<int>(x)) : x)) break;
    found = r;
    x += RowHeight(sizes, rows, r) + kPageGap;
  }
  return found + 1;
}

int StateFacingContinuous::PageAtPosition(int, int newPosition, int code) {
  return RowAtOffset(static_cast<float>(newPosition + (IsDownward(code) ? kPageGap : 0)), false);
}

// The first page of the row at the top, as the scrolling counts it.
int StateFacingContinuous::PageAtScrollPosition(const Math::Matrix&) {
  return RowAtOffset(static_cast<float>(scrollY_), true);
}

bool StateFacingContinuous::IsAtLastPage() {
  if (static_cast<float>(scrollY_) >= height_ - ClientSize().y - kBottomMargin) return true;
  return Rows().InLastRow(CurrentPage() - 1);
}

int StateFacingContinuous::ScrollToPage(int page) {
  scrollY_ = page >= 2 ? Math::Round(GetPagesHeight(0, page - 2)) : 0;
  return scrollY_;
}

void StateFacingContinuous::ScrollToPosition(int page, const Math::Point& point, bool centre) {
  if (!Document()) return;
  const PageRows rows = Rows();
  const int index = std::clamp(page - 1, 0, std::max(rows.Count() - 1, 0));
  const int start = rows.RowStart(index);
  ScrollToPage(start + 1);
  scrollY_ += Math::Round(point.y);
  const Math::Matrix matrix = GetViewMatrix();
  if (start != index)
    scrollX_ = Math::Round(point.x + PageSize(start, matrix).x) + kPageBorder + kFacingGap;
  else if (rows.FirstOnRight() && index == 0)
    scrollX_ = Math::Round(point.x + PageSize(0, matrix).x) + kPageBorder + kFacingGap;
  else
    scrollX_ = Math::Round(point.x);
  if (centre) {
    const Math::Point client = ClientSize();
    scrollX_ -= static_cast<int>(client.x) / 2;
    scrollY_ -= static_cast<int>(client.y) / 2;
  }
  StoreCurrentPage(PageAtScrollPosition(matrix));
}

void StateFacingContinuous::GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent,
                                         int& marginX, int& marginY) {
  if (document && document->GetPageCount() == 1) {
    StateTwoPages::GetFitExtent(matrix, document, extent, marginX, marginY);
    return;
  }
  extent = Math::Point();
  if (document) {
    const PageSizes sizes(*document, matrix);
    const PageRows rows(document->GetPageCount(), IsFirstPageOnRight());
    for (int r = 0; r < rows.Count(); r = rows.NextRowStart(r)) {
      const Math::Point second = rows.HasPartner(r) ? sizes(r + 1) : Math::Point();
      extent.x = std::max(extent.x, sizes(r).x + second.x);
      extent.y = std::max(extent.y, std::max(sizes(r).y, second.y));
    }
  }
  marginY += kPageGap;
  marginX += GetRulerWidth() + kFacingGap + kPageGap;
  extent.x += 2 * kPageBorder;
}

bool StateFacingContinuous::SetCurrentPage(int& page, bool topVisible) {
  const PageRows rows = Rows();
  const int start = rows.RowStart(page - 1);
  if (topVisible && start == rows.RowStart(CurrentPage() - 1)) return false;
  StoreCurrentPage(start + 1);
  return true;
}

bool StateFacingContinuous::PreviousPage(bool topVisible) {
  const int current = CurrentPage();
  if (current <= 1) return !topVisible;
  if (topVisible) StoreCurrentPage(Rows().PreviousRowStart(current - 1) + 1);
  return true;
}

std::shared_ptr<LayoutState> StateFacingContinuous::SwitchToSingle(int page, float x, float y) {
  ConvertToSingleColumn(page, x, y);
  return std::make_shared<StateSingle>(*this, placed_);
}

std::shared_ptr<LayoutState> StateFacingContinuous::SwitchToContinuous(int page, float x, float y) {
  ConvertToSingleColumn(page, x, y);
  return std::make_shared<StateContinuous>(*this, placed_);
}

std::shared_ptr<LayoutState> StateFacingContinuous::SwitchToFacing(int page, float x, float y) {
  ConvertBetweenRows(page, x, y);
  return std::make_shared<StateFacing>(*this, placed_);
}

std::shared_ptr<LayoutState> StateFacingContinuous::SwitchToFacingContinuous(int, float, float) {
  return shared_from_this();
}

std::shared_ptr<LayoutState> StateFacingContinuous::SwitchToFlipper(int page, float x, float y) {
  ConvertBetweenRows(page, x, y);
  return std::make_shared<StateFlipper>(*this, placed_);
}

}  // namespace View
