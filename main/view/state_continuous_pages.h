#pragma once
// All pages in one scrolled strip; the placement starts at the current page (the one at the top
// of the client area) and stops below the client area.

#include "main/view/layout_state.h"

namespace View {

class StateContinuousPages : public virtual LayoutState {
 public:
  StateContinuousPages() : LayoutState(nullptr, nullptr) {}

  void PlacePages(const Math::Matrix& matrix) override;
  bool IsAtFirstPage() override;
  void UpdateScrollBars() override;
  void UpdateScrollBarVisibility() override;
  void DragTo(int x, int y) override;
  bool AutoScrollStep(int dx, int dy) override;

  // Places the pages from the current one down; with placeAll, every page from the current one.
  virtual void PlaceFromCurrentPage(const Math::Matrix& matrix, bool placeAll) = 0;
  // The scroll range of the current page alone.
  virtual void ComputeCurrentRange(const Math::Matrix& matrix) = 0;
};

}  // namespace View
