// The measures of the rows layouts: heights, extent, scroll ranges, placement and fitting.
#include "main/view/layout/page_rows_state.h"

#include <algorithm>

#include "common/math/round.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/base_document_view.h"

namespace View {

float PageRowsState::GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) {
  ViewDocument* document = Document();
  if (!document || last < first) return 0;
  const PageSizes sizes(*document, matrix);
  const PageRows rows = LaidRows();
  float height = 0;
  const int end = std::min(last, rows.Count() - 1);
  for (int r = rows.RowStart(first); r <= end; r = rows.NextRowStart(r)) {
    height += RowHeight(sizes, rows, r) + kPageGap;
    const Math::Point second = rows.HasPartner(r) ? sizes(r + 1) : Math::Point();
    lastSize = second.x != 0 || second.y != 0 ? second : sizes(r);
  }
  if (rows.RowStart(first) == 0) height += static_cast<float>(GetTopMargin());
  if (rows.Count() > 0 && last >= rows.LastRowStart()) height += kBottomMargin;
  return height;
}

void PageRowsState::PageAtOffset(int offset, int& offsetInPage, int& index) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageSizes sizes(*document, GetViewMatrix());
  const PageRows rows = LaidRows();
  float y = static_cast<float>(GetTopMargin());
  for (int r = 0; r < rows.Count(); r = rows.NextRowStart(r)) {
    const float top = y;
    y += RowHeight(sizes, rows, r) + kPageGap;
    if (y > static_cast<float>(offset)) {
      index = r;
      // The top margin counts as part of the first row.
      offsetInPage = r == 0 ? offset : offset - static_cast<int>(top);
      return;
    }
  }
}

void PageRowsState::ComputeExtent(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = LaidRows();
  const int count = rows.Count();
  // A document that lost pages keeps a current page it has, the first of its row.
  const int current = count == 0 ? 1 : rows.RowStart(std::clamp(CurrentPage(), 1, count) - 1) + 1;
  if (current != CurrentPage()) StoreCurrentPage(current);
  const PageSizes sizes(*document, matrix);
  if (continuous_)
    ComputeContinuousExtent(sizes, rows, current);
  else
    ComputePagedExtent(sizes, rows, current);
}

void PageRowsState::ComputePagedExtent(const PageSizes& sizes, const PageRows& rows, int current) {
  const int count = rows.Count();
  const int h = static_cast<int>(ClientSize().y);
  height_ = static_cast<float>(GetTopMargin());
  if (count == 0) {
    width_ = static_cast<float>(GetRulerWidth() + kPageGap);
    height_ += kBottomMargin;
    rangeTop_ = rangeBottom_ = 0;
    return;
  }
  const int start = current - 1;
  for (int r = 0; r <= start; r = rows.NextRowStart(r)) height_ += RowHeight(sizes, rows, r) + kPageGap;
  const int rowHeight = Math::Round(RowHeight(sizes, rows, start));
  rangeBottom_ = Math::Round(height_);
  rangeTop_ = current == 1 ? 0 : rangeBottom_ - kPageGap - rowHeight;
  if (rows.InLastRow(start)) {
    rangeBottom_ = Math::Round(height_) + kBottomMargin;
    if (current != 1) rangeTop_ = Math::Round(height_) - rowHeight - kPageGap;
  }
  // A row that fits has nowhere to scroll within.
  if (h >= rangeBottom_ - rangeTop_) rangeBottom_ = rangeTop_;
  width_ = static_cast<float>(GetRulerWidth()) + sizes(start).x + kPageGap;
  if (rows.HasPartner(start)) width_ += kFacingGap + sizes(start + 1).x;
  for (int r = rows.NextRowStart(start); r < count; r = rows.NextRowStart(r))
    height_ += RowHeight(sizes, rows, r) + kPageGap;
  height_ += kBottomMargin;
}

void PageRowsState::ComputeContinuousExtent(const PageSizes& sizes, const PageRows& rows, int current) {
  const int count = rows.Count();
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

void PageRowsState::ComputeCurrentRange(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = LaidRows();
  const int start = rows.RowStart(std::max(CurrentPage() - 1, 0));
  const int h = static_cast<int>(ClientSize().y);
  // Through the current row, with the bottom margin when it is the last row.
  const float y = GetPagesHeight(0, start, matrix);
  const float rowHeight = RowHeight(PageSizes(*document, matrix), rows, start);
  rangeBottom_ = Math::Round(y) + h - kPageGap;
  rangeTop_ = start == 0 ? 0 : Math::Round(y - rowHeight) - kPageGap;
  if (rows.InLastRow(start) && start != 0) rangeTop_ -= kBottomMargin;
}

void PageRowsState::PlacePages(const Math::Matrix& matrix) {
  if (!continuous_) {
    if (pagesPerRow_ == 1)
      PlaceCurrentPage(matrix);
    else
      PlaceCurrentRow(matrix);
    return;
  }
  const float h = ClientSize().y;
  if (h > height_) {
    // The whole document fits: every page, the column centred vertically.
    StoreCurrentPage(1);
    const std::size_t before = placed_->size();
    PlaceFromCurrentRow(matrix, true);
    const float shift = (h - height_) * 0.5f;
    for (std::size_t i = before; i < placed_->size(); ++i) (*placed_)[i]->OffsetVertically(shift);
  } else {
    PlaceFromCurrentRow(matrix, false);
  }
}

void PageRowsState::PlaceCurrentPage(const Math::Matrix& matrix) {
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

void PageRowsState::PlaceCurrentRow(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = LaidRows();
  const int count = rows.Count();
  const int current = CurrentPage();
  if (current < 1 || current > count) return;
  const Math::Point client = ClientSize();
  const int h = static_cast<int>(client.y);
  const float w = client.x;
  const PageSizes sizes(*document, matrix);
  const float ruler = static_cast<float>(GetRulerWidth());
  const float shiftUp = rangeTop_ != rangeBottom_ ? static_cast<float>(scrollY_ - rangeTop_ - kPageBorder) : 0.0f;
  const float shiftLeft = w < width_ ? static_cast<float>(scrollX_ - kPageBorder) : 0.0f;
  const int r = rows.RowStart(current - 1);

  if (!rows.HasPartner(r) && rows.FirstOnRight() && r == 0) {
    // The lone first page.
    const Math::Point size = sizes(0);
    Math::Rectangle rect(ruler, 0.0f, ruler + size.x, size.y);
    float need = size.y + kPageGap + static_cast<float>(GetTopMargin());
    if (count == 1) need += kBottomMargin;
    if (static_cast<float>(h) > need)
      rect.Offset(0, (static_cast<float>(h) - size.y - kPageGap) * 0.5f);
    else
      rect.Offset(0, static_cast<float>(GetTopMargin()));
    rect.Offset(0, -shiftUp);
    if (w > width_) {
      rect.left = (w - width_ + 2 * ruler) * 0.5f;
      rect.right = rect.left + size.x;
    }
    rect.Offset(-shiftLeft, 0);
    placed_->push_back(std::make_shared<PageInfo>(0, rect));
    return;
  }

  const Math::Point leftSize = sizes(r);
  const Math::Point rightSize = rows.HasPartner(r) ? sizes(r + 1) : Math::Point();
  Math::Rectangle left(ruler, 0.0f, ruler + leftSize.x, leftSize.y);
  Math::Rectangle right(left.right + kFacingGap, 0.0f, left.right + kFacingGap + rightSize.x, rightSize.y);
  const int rowHeight = Math::Round(std::max(leftSize.y, rightSize.y));
  int need = rowHeight + kPageGap;
  if (r == 0) need += GetTopMargin();
  if (rows.InLastRow(r)) need += kBottomMargin;
  float down = 0;
  if (need < h)
    down = static_cast<float>((h - kPageGap - rowHeight) / 2);
  else if (r == 0)
    down = static_cast<float>(GetTopMargin());
  // The two pages share a horizontal centre line.
  left.Offset(0, down + std::max(0.0f, rightSize.y - leftSize.y) * 0.5f - shiftUp);
  right.Offset(0, down + std::max(0.0f, leftSize.y - rightSize.y) * 0.5f - shiftUp);
  if (w > width_) {
    left.left = (w + ruler - static_cast<float>(Math::Round(width_))) * 0.5f + ruler * 0.5f;
    left.right = left.left + static_cast<float>(Math::Round(leftSize.x));
    right.left = left.right + kFacingGap;
    right.right = right.left + static_cast<float>(Math::Round(rightSize.x));
  }
  left.Offset(-shiftLeft, 0);
  right.Offset(-shiftLeft, 0);
  auto leftInfo = std::make_shared<PageInfo>(r, left);
  if (IsPlacedPageVisible(*leftInfo)) placed_->push_back(std::move(leftInfo));
  if (rows.HasPartner(r)) {
    auto rightInfo = std::make_shared<PageInfo>(r + 1, right);
    if (IsPlacedPageVisible(*rightInfo)) placed_->push_back(std::move(rightInfo));
  }
}

void PageRowsState::PlaceFromCurrentRow(const Math::Matrix& matrix, bool placeAll) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = LaidRows();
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

void PageRowsState::GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                                 int& marginY) {
  // A continuous pair of rows with a single page fits as that page's row.
  if (!continuous_ || (pagesPerRow_ == 2 && document && document->GetPageCount() == 1)) {
    GetRowFitExtent(matrix, document, extent, marginX, marginY);
    return;
  }
  extent = Math::Point();
  if (document) {
    const PageSizes sizes(*document, matrix);
    const PageRows rows = RowsOf(document->GetPageCount());
    for (int r = 0; r < rows.Count(); r = rows.NextRowStart(r)) {
      const Math::Point second = rows.HasPartner(r) ? sizes(r + 1) : Math::Point();
      extent.x = std::max(extent.x, sizes(r).x + second.x);
      extent.y = std::max(extent.y, std::max(sizes(r).y, second.y));
    }
  }
  marginY += kPageGap;
  marginX += GetRulerWidth() + FacingGaps() + kPageGap;
  extent.x += 2 * kPageBorder;
}

void PageRowsState::GetRowFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent,
                                    int& marginX, int& marginY) {
  extent = Math::Point();
  const PageRows rows = RowsOf(document ? document->GetPageCount() : 0);
  const int r = rows.RowStart(CurrentPage() - 1);
  if (document && rows.Count() > 0) {
    const PageSizes sizes(*document, matrix);
    const Math::Point first = sizes(r);
    // A page alone in a row of two is fitted as if a partner of its size stood beside it.
    const Math::Point second = pagesPerRow_ == 1 ? Math::Point() : rows.HasPartner(r) ? sizes(r + 1) : first;
    extent = Math::Point(first.x + second.x, std::max(first.y, second.y));
  }
  // A column counts the margins of its first and last page also without pages.
  if (rows.Count() > 0 || pagesPerRow_ == 1) {
    if (r == 0) marginY += GetTopMargin();
    if (document && rows.InLastRow(r)) marginY += kBottomMargin;
  }
  marginY += kPageGap;
  marginX += FacingGaps() + kPageBorder + GetRulerWidth() + kPageGap;
  extent.x += 2 * kPageBorder;
}

}  // namespace View
