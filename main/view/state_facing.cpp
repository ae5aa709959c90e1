#include "main/view/state_facing.h"

#include <algorithm>

#include "common/math/round.h"
#include "main/view/base_document_view.h"
#include "main/view/page_info.h"
#include "main/view/state_continuous.h"
#include "main/view/state_facing_continuous.h"
#include "main/view/state_flipper.h"
#include "main/view/state_single.h"

namespace View {

void StateFacing::ComputeExtent(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = Rows();
  const int count = rows.Count();
  // A document that lost pages keeps a current page it has, the first of its row.
  const int current = count == 0 ? 1 : rows.RowStart(std::clamp(CurrentPage(), 1, count) - 1) + 1;
  if (current != CurrentPage()) StoreCurrentPage(current);
  const int h = static_cast<int>(ClientSize().y);
  height_ = static_cast<float>(GetTopMargin());
  if (count == 0) {
    width_ = static_cast<float>(GetRulerWidth() + kPageGap);
    height_ += kBottomMargin;
    rangeTop_ = rangeBottom_ = 0;
    return;
  }
  const PageSizes sizes(*document, matrix);
  const int start = current - 1;
  for (int r = 0; r <= start; r = rows.NextRowStart(r)) height_ += RowHeight(sizes, rows, r) + kPageGap;
  const int rowHeight = Math::Round(RowHeight(sizes, rows, start));
  rangeBottom_ = Math::Round(height_);
  rangeTop_ = current == 1 ? 0 : rangeBottom_ - kPageGap - rowHeight;
  if (rows.InLastRow(start)) {
    rangeBottom_ = Math::Round(height_) + kBottomMargin;
    if (current != 1) rangeTop_ = Math::Round(height_) - rowHeight - kPageGap;
  }
  if (h >= rangeBottom_ - rangeTop_) rangeBottom_ = rangeTop_;
  width_ = static_cast<float>(GetRulerWidth()) + sizes(start).x + kPageGap;
  if (rows.HasPartner(start)) width_ += kFacingGap + sizes(start + 1).x;
  for (int r = rows.NextRowStart(start); r < count; r = rows.NextRowStart(r))
    height_ += RowHeight(sizes, rows, r) + kPageGap;
  height_ += kBottomMargin;
}

void StateFacing::UpdateScrollBars() {
  LayoutState::UpdateScrollBars();
  const int current = CurrentPage();
  const int h = static_cast<int>(ClientSize().y);
  const PageRows rows = Rows();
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

bool StateFacing::ValidateVerticalPosition(float& position) {
  if (!pagePerScreen_) return LayoutState::ValidateVerticalPosition(position);
  const PageRows rows = Rows();
  if (!rows.InLastRow(CurrentPage() - 1)) return true;
  return position <= static_cast<float>(rows.RowCount() - 1) * ClientSize().y;
}

int StateFacing::PageAtScreenPosition(ViewDocument& document, int oldPosition, int newPosition, int code) {
  const PageRows rows(document.GetPageCount(), IsFirstPageOnRight());
  if (rows.Count() == 0) return 0;
  const int h = std::max(static_cast<int>(ClientSize().y), 1);
  int row = 0;
  if (IsRelative(code))
    row = oldPosition / h + (IsDownward(code) ? 1 : -1);
  else
    row = newPosition / h;
  row = std::clamp(row, 0, rows.RowCount() - 1);
  // Row k starts at index 2k, or at 2k − 1 after a lone first page.
  const int start = row == 0 ? 0 : (rows.FirstOnRight() ? 2 * row - 1 : 2 * row);
  return start + 1;
}

int StateFacing::PageAtOffsetPosition(ViewDocument& document, int newPosition, int code) {
  const PageRows rows(document.GetPageCount(), IsFirstPageOnRight());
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
  if (IsDownward(code) && Math::Round(y) - kPageGap - h < newPosition && !rows.InLastRow(r)) r = rows.NextRowStart(r);
  return r + 1;
}

void StateFacing::PlacePages(const Math::Matrix& matrix) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageRows rows = Rows();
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

bool StateFacing::IsAtLastPage() { return Rows().InLastRow(CurrentPage() - 1); }

int StateFacing::ScrollToPage(int page) {
  scrollY_ = page >= 2 ? Math::Round(GetPagesHeight(0, page - 2)) : 0;
  return scrollY_;
}

void StateFacing::ScrollToPosition(int page, const Math::Point& point, bool centre) {
  if (!Document()) return;
  const PageRows rows = Rows();
  const int index = std::clamp(page - 1, 0, std::max(rows.Count() - 1, 0));
  const int start = rows.RowStart(index);
  ScrollToPage(start + 1);
  scrollY_ += Math::Round(point.y);
  if (start == index) {
    scrollX_ = Math::Round(point.x);
  } else {
    // A right-hand page stands its left partner's width and the facing gap across.
    scrollX_ = Math::Round(point.x + PageSize(start, GetViewMatrix()).x) + kFacingGap;
  }
  StoreCurrentPage(start + 1);
  if (centre) {
    const Math::Point client = ClientSize();
    scrollX_ -= static_cast<int>(client.x) / 2;
    scrollY_ -= static_cast<int>(client.y) / 2;
  }
}

bool StateFacing::SetCurrentPage(int& page, bool) {
  const int start = Rows().RowStart(page - 1);
  if (CurrentPage() == start + 1) return false;
  StoreCurrentPage(start + 1);
  return true;
}

bool StateFacing::PreviousPage(bool) {
  const int current = CurrentPage();
  if (current <= 1) return false;
  StoreCurrentPage(Rows().PreviousRowStart(current - 1) + 1);
  return true;
}

std::shared_ptr<LayoutState> StateFacing::SwitchToSingle(int page, float x, float y) {
  ConvertToSingleColumn(page, x, y);
  return std::make_shared<StateSingle>(*this, placed_);
}

std::shared_ptr<LayoutState> StateFacing::SwitchToContinuous(int page, float x, float y) {
  ConvertToSingleColumn(page, x, y);
  return std::make_shared<StateContinuous>(*this, placed_);
}

std::shared_ptr<LayoutState> StateFacing::SwitchToFacing(int, float, float) { return shared_from_this(); }

std::shared_ptr<LayoutState> StateFacing::SwitchToFacingContinuous(int, float, float) {
  return std::make_shared<StateFacingContinuous>(*this, placed_);
}

std::shared_ptr<LayoutState> StateFacing::SwitchToFlipper(int, float, float) {
  return std::make_shared<StateFlipper>(*this, placed_);
}

}  // namespace View
