#pragma once
// Page arithmetic of a column with one page per row.

#include "main/view/layout_state.h"

namespace View {

class StateOnePage : public virtual LayoutState {
 public:
  StateOnePage() : LayoutState(nullptr, nullptr) {}

  int OnZoomChanged(float& newZoom, float& oldZoom) override;
  bool NextPage() override;
  void PageAtOffset(int offset, int& offsetInPage, int& index) override;
  float GetPagesHeight(int first, int last, const Math::Matrix& matrix, Math::Point& lastSize) override;
  using LayoutState::GetPagesHeight;
};

}  // namespace View
