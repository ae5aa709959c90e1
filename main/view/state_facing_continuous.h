#pragma once
// The continuous facing layout: every row of two pages in one scrolled column. The current page
// is the first page of the row at the top of the client area.

#include "main/view/state_continuous_pages.h"
#include "main/view/state_two_pages.h"

namespace View {

class StateFacingContinuous : public StateContinuousPages, public StateTwoPages {
 public:
  StateFacingContinuous(BaseDocumentView* view, PlacedPages* placed) : LayoutState(view, placed) {}
  StateFacingContinuous(const LayoutState& other, PlacedPages* placed) : LayoutState(other, placed) {}

  void ComputeExtent(const Math::Matrix& matrix) override;
  bool IsAtLastPage() override;
  int PageAtPosition(int oldPosition, int newPosition, int code) override;
  int ScrollToPage(int page) override;
  void ScrollToPosition(int page, const Math::Point& point, bool centre) override;
  int PageAtScrollPosition(const Math::Matrix& matrix) override;
  void GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                    int& marginY) override;
  bool SetCurrentPage(int& page, bool topVisible) override;
  bool PreviousPage(bool topVisible) override;
  std::shared_ptr<LayoutState> SwitchToSingle(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToContinuous(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFacing(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFacingContinuous(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFlipper(int page, float x, float y) override;
  void PlaceFromCurrentPage(const Math::Matrix& matrix, bool placeAll) override;
  void ComputeCurrentRange(const Math::Matrix& matrix) override;

 private:
  // The first page of the row holding a document offset (1-based), walking from the top.
  int RowAtOffset(float offset, bool integerTops);
};

}  // namespace View
