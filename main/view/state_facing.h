#pragma once
// The facing layout: one row of two pages at a time, scrolled like the single-page layout with
// rows in place of pages. The current page is always the first page of its row.

#include "main/view/state_simple.h"
#include "main/view/state_two_pages.h"

namespace View {

class StateFacing : public StateSimple, public StateTwoPages {
 public:
  StateFacing(BaseDocumentView* view, PlacedPages* placed) : LayoutState(view, placed) {}
  StateFacing(const LayoutState& other, PlacedPages* placed) : LayoutState(other, placed) {}

  void ComputeExtent(const Math::Matrix& matrix) override;
  void PlacePages(const Math::Matrix& matrix) override;
  bool IsAtLastPage() override;
  void UpdateScrollBars() override;
  bool ValidateVerticalPosition(float& position) override;
  int ScrollToPage(int page) override;
  void ScrollToPosition(int page, const Math::Point& point, bool centre) override;
  int PageAtScrollPosition(const Math::Matrix&) override { return CurrentPage(); }
  bool SetCurrentPage(int& page, bool topVisible) override;
  bool PreviousPage(bool topVisible) override;
  std::shared_ptr<LayoutState> SwitchToSingle(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToContinuous(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFacing(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFacingContinuous(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFlipper(int page, float x, float y) override;
  int PageAtOffsetPosition(ViewDocument& document, int newPosition, int code) override;
  int PageAtScreenPosition(ViewDocument& document, int oldPosition, int newPosition, int code) override;
};

}  // namespace View
