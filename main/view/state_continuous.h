#pragma once
// The continuous layout: every page in one column, scrolled as one long strip. It also places a
// view made with the page-flip layout until the view switches.

#include "main/view/state_continuous_pages.h"
#include "main/view/state_one_page.h"

namespace View {

class StateContinuous : public StateContinuousPages, public StateOnePage {
 public:
  StateContinuous(BaseDocumentView* view, PlacedPages* placed) : LayoutState(view, placed) {}
  StateContinuous(const LayoutState& other, PlacedPages* placed) : LayoutState(other, placed) {}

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
};

}  // namespace View
