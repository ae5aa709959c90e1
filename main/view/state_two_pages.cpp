#include "main/view/state_two_pages.h"

#include <algorithm>

#include "common/math/round.h"
#include "main/view/base_document_view.h"
#include "main/view/page_info.h"

namespace View {

float StateTwoPages::GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) {
  ViewDocument* document = Document();
  if (!document || last < first) return 0;
  const PageSizes sizes(*document, matrix);
  const PageRows rows = Rows();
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

void StateTwoPages::PageAtOffset(int offset, int& offsetInPage, int& index) {
  ViewDocument* document = Document();
  if (!document) return;
  const PageSizes sizes(*document, GetViewMatrix());
  const PageRows rows = Rows();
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

bool StateTwoPages::NextPage() {
  if (!Document()) return false;
  const PageRows rows = Rows();
  const int current = CurrentPage();
  if (rows.InLastRow(current - 1)) return false;
  StoreCurrentPage(rows.NextRowStart(rows.RowStart(current - 1)) + 1);
  return true;
}

void StateTwoPages::GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                                 int& marginY) {
  extent = Math::Point();
  const int current = CurrentPage();
  if (document && document->GetPageCount() > 0) {
    const PageSizes sizes(*document, matrix);
    const PageRows rows(document->GetPageCount(), IsFirstPageOnRight());
    const int r = rows.RowStart(current - 1);
    const Math::Point first = sizes(r);
    // A page alone in its row is fitted as if a partner of its size stood beside it.
    const Math::Point second = rows.HasPartner(r) ? sizes(r + 1) : first;
    extent = Math::Point(first.x + second.x, std::max(first.y, second.y));
    if (r == 0) marginY += GetTopMargin();
    if (rows.InLastRow(r)) marginY += kBottomMargin;
  }
  marginY += kPageGap;
  marginX += kFacingGap + kPageBorder + GetRulerWidth() + kPageGap;
  extent.x += 2 * kPageBorder;
}

int StateTwoPages::OnZoomChanged(float& newZoom, float& oldZoom) {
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
  const PageRows rows = Rows();
  if (under) {
    const int start = rows.RowStart(under->GetPageIndex());
    const float top = start >= 1 ? GetPagesHeight(0, start - 1, newMatrix) : static_cast<float>(GetTopMargin());
    scrollY_ = Math::Round(offset * ratio + top - mouse.y);
    const float x = static_cast<float>(scrollX_);
    // Past the left page, the right-hand page keeps its place beyond the facing gap.
    if (PageSizes(*document, newMatrix)(CurrentPage() - 1).x > x * ratio)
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

}  // namespace View
