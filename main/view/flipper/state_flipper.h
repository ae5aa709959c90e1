#pragma once
// The page-flip layout: the open spread of the book, fitted into the client area. Spreads pair
// pages as the facing layout does with the first page alone on the right; the scrolling is the
// facing layout's, which the book keeps out of sight.

#include "main/view/layout/page_rows_state.h"

namespace View {

class StateFlipper : public StateFacing {
 public:
  StateFlipper(BaseDocumentView* view, PlacedPages* placed) : StateFacing(view, placed) { MeasurePages(); }
  StateFlipper(const LayoutState& other, PlacedPages* placed) : StateFacing(other, placed) { MeasurePages(); }

  void PlacePages(const Math::Matrix& matrix) override;
  void GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                    int& marginY) override;
  bool SetCurrentPage(int& page, bool topVisible) override;
  bool PreviousPage(bool topVisible) override;
  bool IsFirstPageOnRight() override { return true; }

  // The largest page width and height at the view's rotation.
  Math::Point GetSlotSize() const { return slot_; }

 private:
  void MeasurePages();

  Math::Point slot_;
};

}  // namespace View
