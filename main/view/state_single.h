#pragma once
// The single-page layout: the current page alone, centred in the client area while it fits. The
// scroll bar still spans the whole column of pages, of which the current page owns a range.

#include "main/view/state_one_page.h"
#include "main/view/state_simple.h"

namespace View {

class StateSingle : public StateSimple, public StateOnePage {
 public:
  StateSingle(BaseDocumentView* view, PlacedPages* placed) : LayoutState(view, placed) {}
  StateSingle(const LayoutState& other, PlacedPages* placed) : LayoutState(other, placed) {}

  void ComputeExtent(const Math::Matrix& matrix) override;
  void PlacePages(const Math::Matrix& matrix) override;
  bool IsAtLastPage() override { return CurrentPage() == PageCount(); }
  void UpdateScrollBars() override;
  bool ValidateVerticalPosition(float& position) override;
  int ScrollToPage(int page) override;
  void ScrollToPosition(int page, const Math::Point& point, bool centre) override;
  int PageAtScrollPosition(const Math::Matrix&) override { return CurrentPage(); }
  void GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                    int& marginY) override;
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
