#pragma once
// How the pages of one layout mode are arranged, scrolled and stepped through. The page manager
// holds the current state and forwards every placement, scroll, zoom and page step to it; a
// layout change builds the next state from this one's fields.
//
// Coordinate model: the vertical scroll position is a document offset in pixels. Pages (or rows)
// stack top to bottom, the first kTopMargin below offset 0, each followed by kPageGap, the last
// by kBottomMargin. Margins and gaps stay fixed at every zoom; only page sizes scale.

#include <cmath>
#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "main/view/layout/page_rows.h"
#include "main/view/pages/view_document.h"

namespace View {

class BaseDocumentView;
class PageInfo;

using PlacedPages = std::vector<std::shared_ptr<PageInfo>>;

class LayoutState : public std::enable_shared_from_this<LayoutState> {
 public:
  static constexpr int kPageBorder = 0;
  static constexpr int kPageSpacing = 4;
  static constexpr int kPageGap = 2 * kPageBorder + kPageSpacing;
  static constexpr int kFacingGap = 2 * kPageSpacing;
  static constexpr int kTopMargin = 24;
  static constexpr int kBottomMargin = 24;
  static constexpr int kRulerHeight = 24;
  static constexpr int kRulerWidth = 23;

  // Layout scroll codes: the scroll-bar code plus one; ScrollBy uses kScrollBy.
  enum ScrollCode : int {
    kLineUp = 1,
    kLineDown,
    kPageUp,
    kPageDown,
    kThumbPosition,
    kThumbTrack,
    kTop,
    kBottom,
    kEndScroll,
    kScrollBy
  };
  static bool IsRelative(int code) { return code != kThumbTrack && code != kTop && code != kBottom; }
  static bool IsDownward(int code) { return code == kLineDown || code == kPageDown || code == kBottom; }

  LayoutState(BaseDocumentView* view, PlacedPages* placed) : view_(view), placed_(placed) {}
  // The successor of another state: its view, position and extent.
  LayoutState(const LayoutState& other, PlacedPages* placed);
  virtual ~LayoutState() = default;
  LayoutState& operator=(const LayoutState&) = delete;

  virtual void ComputeExtent(const Math::Matrix& matrix) = 0;
  virtual void PlacePages(const Math::Matrix& matrix) = 0;
  virtual bool IsAtFirstPage() = 0;
  virtual bool IsAtLastPage() = 0;
  virtual int PageAtPosition(int oldPosition, int newPosition, int code) = 0;
  virtual void UpdateScrollBars();
  virtual bool ValidateVerticalPosition(float& position);
  virtual void VerticalScroll(int oldPosition, int newPosition, int code);
  virtual void ScrollBy(int dx, int dy);
  virtual void UpdateScrollBarVisibility();
  virtual int OnZoomChanged(float& newZoom, float& oldZoom) = 0;
  virtual void DragTo(int x, int y) = 0;
  virtual bool AutoScrollStep(int dx, int dy) = 0;
  virtual int ScrollToPage(int page) = 0;
  virtual void ScrollToPosition(int page, const Math::Point& point, bool centre) = 0;
  virtual int PageAtScrollPosition(const Math::Matrix& matrix) = 0;
  virtual void GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                            int& marginY) = 0;
  virtual bool SetCurrentPage(int& page, bool topVisible) = 0;
  virtual bool NextPage() = 0;
  virtual bool PreviousPage(bool topVisible) = 0;
  virtual std::shared_ptr<LayoutState> SwitchToSingle(int page, float x, float y) = 0;
  virtual std::shared_ptr<LayoutState> SwitchToContinuous(int page, float x, float y) = 0;
  virtual std::shared_ptr<LayoutState> SwitchToFacing(int page, float x, float y) = 0;
  virtual std::shared_ptr<LayoutState> SwitchToFacingContinuous(int page, float x, float y) = 0;
  virtual std::shared_ptr<LayoutState> SwitchToFlipper(int page, float x, float y) = 0;
  virtual void PageAtOffset(int offset, int& offsetInPage, int& index) = 0;
  virtual float GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) = 0;
  virtual int GetTopMargin() { return kTopMargin; }
  virtual int GetRulerHeight();
  virtual int GetRulerWidth();
  virtual bool IsFirstPageOnRight();

  void BeginDrag(int x, int y);
  bool SetHorizontalPosition(int x);
  void KeepPositionOnRotation(int oldRotation, int newRotation);
  bool IsPlacedPageVisible(const PageInfo& page) const;
  Math::Matrix GetViewMatrix() const;
  float GetSingleColumnOffset(int index);
  float GetDoubleColumnOffset(int index);
  float GetColumnOffset(int index);

  // The state a view starts with; layouts without a state of their own get the continuous one.
  static std::shared_ptr<LayoutState> Create(int layout, BaseDocumentView* view, PlacedPages* placed);

  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  int GetScrollX() const { return scrollX_; }
  int GetScrollY() const { return scrollY_; }
  int GetRangeTop() const { return rangeTop_; }
  int GetRangeBottom() const { return rangeBottom_; }
  // Sets the raw position; the next relayout keeps it inside the layout.
  void SetScrollPosition(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
  }

 protected:
  ViewDocument* Document() const;
  int PageCount() const;
  int CurrentPage() const;
  void StoreCurrentPage(int page);
  Math::Point ClientSize() const;
  // The page's size through the matrix, absolute values; (0, 0) outside the pages.
  Math::Point PageSize(int index, const Math::Matrix& matrix) const;
  // The page sizes of a document through one matrix, for walks over many pages: the document,
  // its page count and the matrix are looked up once, and each size maps as
  // Math::Matrix::TransformSize maps it.
  class PageSizes {
   public:
    PageSizes(const ViewDocument& document, const Math::Matrix& matrix)
        : document_(document), count_(document.GetPageCount()) {
      const Math::LinearPart linear = matrix.GetLinearPart();
      a_ = linear.a;
      b_ = linear.b;
      c_ = linear.c;
      d_ = linear.d;
    }
    Math::Point operator()(int index) const {
      if (index < 0 || index >= count_) return {};
      const Math::Point size = document_.GetPageSize(index);
      const double w = size.x;
      const double h = size.y;
      return Math::Point(static_cast<float>(std::abs(a_ * w + c_ * h)), static_cast<float>(std::abs(b_ * w + d_ * h)));
    }

   private:
    const ViewDocument& document_;
    int count_;
    double a_ = 1;
    double b_ = 0;
    double c_ = 0;
    double d_ = 1;
  };
  float GetPagesHeight(int first, int last, const Math::Matrix& matrix) {
    Math::Point ignored;
    return GetPagesHeight(first, last, matrix, ignored);
  }
  float GetPagesHeight(int first, int last) { return GetPagesHeight(first, last, GetViewMatrix()); }
  PageRows Rows() { return PageRows(PageCount(), IsFirstPageOnRight()); }
  // The placed page under a client point, for keeping it there across a zoom: the one spanning
  // the point's height (the upper one of a row, the later one on a tie), else the nearest above,
  // else the nearest below. offset is the point's height into it, 0 for a page found below.
  std::shared_ptr<PageInfo> PageUnderPoint(const Math::Point& point, float& offset) const;

  // Position conversions of the layout changes. A page of -1 means no anchor: the current page
  // and the scroll position are carried over; otherwise the anchor point of that 0-based page is
  // brought into view.
  void ConvertToPairedRows(int anchorPage, float x, float y);
  void ConvertToSingleColumn(int anchorPage, float x, float y);
  void ConvertBetweenRows(int anchorPage, float x, float y);
  void ConvertWithinSingleColumn(int anchorPage, float x, float y);

  BaseDocumentView* view_;
  PlacedPages* placed_;
  Math::Point dragAnchor_;
  Math::Point dragStartScroll_;
  float width_ = 0;
  float height_ = 0;
  int scrollX_ = 0;
  int scrollY_ = 0;
  int rangeTop_ = 0;
  int rangeBottom_ = 0;
};

}  // namespace View
