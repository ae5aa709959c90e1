#pragma once
// The print preview's layout: one entry of the view's page list at a time, placed on the paper
// by the preview's fitting. The vertical scroll bar has one unit per listed page; positions count
// list entries (1-based as the current page, 0-based as the scroll position).

#include "main/view/layout/fixed_layout_state.h"

namespace View {

class StateSimplestSingle : public FixedLayoutState {
 public:
  StateSimplestSingle(BaseDocumentView* view, PlacedPages* placed) : FixedLayoutState(view, placed) {}

  void ComputeExtent(const Math::Matrix& matrix) override;
  void PlacePages(const Math::Matrix& matrix) override;
  bool IsAtFirstPage() override { return CurrentPage() == 1; }
  bool IsAtLastPage() override;
  int PageAtPosition(int, int newPosition, int) override { return newPosition; }
  void UpdateScrollBars() override;
  void VerticalScroll(int oldPosition, int newPosition, int code) override;
  int OnZoomChanged(float&, float&) override { return CurrentPage(); }
  void DragTo(int, int) override {}
  bool AutoScrollStep(int, int) override { return true; }
  int ScrollToPage(int page) override;
  void ScrollToPosition(int page, const Math::Point& point, bool centre) override;
  int PageAtScrollPosition(const Math::Matrix&) override { return CurrentPage(); }
  void GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                    int& marginY) override;
  bool SetCurrentPage(int& page, bool topVisible) override;
  bool NextPage() override;
  bool PreviousPage(bool topVisible) override;
  void PageAtOffset(int, int&, int&) override {}
  float GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) override;
  using LayoutState::GetPagesHeight;
  int GetTopMargin() override;
  int GetRulerHeight() override { return 0; }
  int GetRulerWidth() override;

 private:
  int ListCount() const;
  // The document page index listed at a 1-based position, -1 outside the list.
  int ListedPage(int position) const;
};

}  // namespace View
