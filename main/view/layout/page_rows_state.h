#pragma once
// The layouts of rows of pages: one page or two facing pages a row (PageRows), shown one row at a
// time or scrolled as one continuous column.
//
// One row at a time: the current row alone, centred in the client area while it fits. The scroll
// bar still spans the whole column, of which the current row owns a range. While the row with its
// gap and margins fits the client height the view scrolls by whole rows ("page per screen": the
// vertical scroll bar has one client height per row); otherwise it scrolls within the current
// row's range of the document offsets and on to its neighbours.
//
// Continuous: every row in one scrolled column; the placement starts at the current row (the one
// at the top of the client area) and stops below the client area. The continuous single column
// also places a view made with the page-flip layout until the view switches.
//
// With two pages a row the current page is always the first page of its row.

#include <algorithm>
#include <memory>

#include "main/view/layout/layout_state.h"

namespace View {

class PageRowsState : public LayoutState {
 public:
  PageRowsState(BaseDocumentView* view, PlacedPages* placed, int pagesPerRow, bool continuous)
      : LayoutState(view, placed), pagesPerRow_(pagesPerRow), continuous_(continuous) {}
  PageRowsState(const LayoutState& other, PlacedPages* placed, int pagesPerRow, bool continuous)
      : LayoutState(other, placed), pagesPerRow_(pagesPerRow), continuous_(continuous) {}

  // One row at a time only: whether the view scrolls by whole rows.
  bool IsPagePerScreen() const { return pagePerScreen_; }

  void ComputeExtent(const Math::Matrix& matrix) override;
  void PlacePages(const Math::Matrix& matrix) override;
  bool IsAtFirstPage() override;
  bool IsAtLastPage() override;
  int PageAtPosition(int oldPosition, int newPosition, int code) override;
  void UpdateScrollBars() override;
  bool ValidateVerticalPosition(float& position) override;
  void VerticalScroll(int oldPosition, int newPosition, int code) override;
  void UpdateScrollBarVisibility() override;
  int OnZoomChanged(float& newZoom, float& oldZoom) override;
  void DragTo(int x, int y) override;
  bool AutoScrollStep(int dx, int dy) override;
  int ScrollToPage(int page) override;
  void ScrollToPosition(int page, const Math::Point& point, bool centre) override;
  int PageAtScrollPosition(const Math::Matrix& matrix) override;
  void GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                    int& marginY) override;
  bool SetCurrentPage(int& page, bool topVisible) override;
  bool NextPage() override;
  bool PreviousPage(bool topVisible) override;
  std::shared_ptr<LayoutState> SwitchToSingle(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToContinuous(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFacing(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFacingContinuous(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFlipper(int page, float x, float y) override;
  void PageAtOffset(int offset, int& offsetInPage, int& index) override;
  float GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) override;
  using LayoutState::GetPagesHeight;

 private:
  // The rows of this layout over `count` pages.
  PageRows RowsOf(int count) {
    return pagesPerRow_ == 1 ? PageRows::Column(count) : PageRows(count, IsFirstPageOnRight());
  }
  PageRows LaidRows() { return RowsOf(PageCount()); }
  // The height of the row that starts at r.
  static float RowHeight(const PageSizes& sizes, const PageRows& rows, int r) {
    return std::max(sizes(r).y, rows.HasPartner(r) ? sizes(r + 1).y : 0.0f);
  }
  // The fit of the current row alone.
  void GetRowFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                       int& marginY);
  // The gaps between the pages of a row.
  int FacingGaps() const { return (pagesPerRow_ - 1) * kFacingGap; }
  // The extent and the current row's scroll range; current is the current page, 1-based.
  void ComputePagedExtent(const PageSizes& sizes, const PageRows& rows, int current);
  void ComputeContinuousExtent(const PageSizes& sizes, const PageRows& rows, int current);
  void PlaceCurrentPage(const Math::Matrix& matrix);
  void PlaceCurrentRow(const Math::Matrix& matrix);
  // Places the rows from the current one down; with placeAll, every row from the current one.
  void PlaceFromCurrentRow(const Math::Matrix& matrix, bool placeAll);
  // The scroll range of the current row alone.
  void ComputeCurrentRange(const Math::Matrix& matrix);
  // The 1-based page a scroll lands on one row at a time: by document offset, or by whole screens
  // with page per screen.
  int PageAtOffsetPosition(ViewDocument& document, int newPosition, int code);
  int PageAtScreenPosition(ViewDocument& document, int oldPosition, int newPosition, int code);
  // The first page of the row holding a document offset (1-based), walking from the top.
  int RowAtOffset(float offset, bool integerTops, const Math::Matrix& matrix);
  // The state of layout Next, this one itself if it is in that layout already; the position is
  // carried over as the change between the two arrangements asks.
  template <class Next>
  std::shared_ptr<LayoutState> Switch(int page, float x, float y);

  const int pagesPerRow_;
  const bool continuous_;
  bool pagePerScreen_ = false;
};

// The layouts by their names.
template <int PagesPerRow, bool Continuous>
class PageRowsLayout : public PageRowsState {
 public:
  static constexpr int kPagesPerRow = PagesPerRow;

  PageRowsLayout(BaseDocumentView* view, PlacedPages* placed) : PageRowsState(view, placed, PagesPerRow, Continuous) {}
  PageRowsLayout(const LayoutState& other, PlacedPages* placed)
      : PageRowsState(other, placed, PagesPerRow, Continuous) {}
};

using StateSingle = PageRowsLayout<1, false>;
using StateContinuous = PageRowsLayout<1, true>;
using StateFacing = PageRowsLayout<2, false>;
using StateFacingContinuous = PageRowsLayout<2, true>;

}  // namespace View
