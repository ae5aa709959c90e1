#pragma once
// The page-flip layout: the open spread of the book, fitted into the client area. Spreads pair
// pages as the facing layout does with the first page alone on the right; the scrolling is the
// facing layout's, which the book keeps out of sight.

#include "main/view/state_facing.h"

namespace View {

class StateFlipper : public StateFacing {
 public:
  StateFlipper(BaseDocumentView* view, PlacedPages* placed) : LayoutState(view, placed), StateFacing(view, placed) {
    MeasurePages();
  }
  StateFlipper(const LayoutState& other, PlacedPages* placed) : LayoutState(other, placed), StateFacing(other, placed) {
    MeasurePages();
  }

  void PlacePages(const Math::Matrix& matrix) override;
  void GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                    int& marginY) override;
  bool SetCurrentPage(int& page, bool topVisible) override;
  bool PreviousPage(bool topVisible) override;
  bool IsFirstPageOnRight() override { return true; }
  std::shared_ptr<LayoutState> SwitchToFacing(int page, float x, float y) override;
  std::shared_ptr<LayoutState> SwitchToFlipper(int, float, float) override { return shared_from_this(); }

  // The largest page width and height at the view's rotation.
  Math::Point GetSlotSize() const { return slot_; }

 private:
  void MeasurePages();

  Math::Point slot_;
};

}  // namespace View
