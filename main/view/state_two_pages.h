#pragma once
// Page arithmetic of rows of two pages (PageRows); a row is as tall as its taller page.

#include "main/view/layout_state.h"

namespace View {

class StateTwoPages : public virtual LayoutState {
 public:
  StateTwoPages() : LayoutState(nullptr, nullptr) {}

  int OnZoomChanged(float& newZoom, float& oldZoom) override;
  void GetFitExtent(const Math::Matrix& matrix, ViewDocument* document, Math::Point& extent, int& marginX,
                    int& marginY) override;
  bool NextPage() override;
  void PageAtOffset(int offset, int& offsetInPage, int& index) override;
  float GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) override;
  using LayoutState::GetPagesHeight;

 protected:
  // The height of the row that starts at r.
  static float RowHeight(const PageSizes& sizes, const PageRows& rows, int r) {
    return std::max(sizes(r).y, rows.HasPartner(r) ? sizes(r + 1).y : 0.0f);
  }
};

}  // namespace View
