#pragma once
// The thumbnail grid: every page in a square cell, row by row, scrolled vertically as one range.
// The view's zoom sets the cell size; there is no page navigation. GUI thread only.

#include "main/view/layout/fixed_layout_state.h"

namespace View {

class MultiplyState : public FixedLayoutState {
 public:
  static constexpr int kCellAt100 = 160;
  static constexpr int kLeftMargin = 5;
  static constexpr int kTopGridMargin = 3;
  // The thumbnail area inside a cell; the band below holds the page number.
  static constexpr int kInsetSide = 12;
  static constexpr int kInsetTop = 4;
  static constexpr int kInsetBottom = 20;

  struct GridMetrics {
    int cell = 0;
    int columns = 0;
    int rows = 0;
  };

  MultiplyState(BaseDocumentView* view, PlacedPages* placed) : FixedLayoutState(view, placed) {}
  MultiplyState(const LayoutState& other, PlacedPages* placed) : FixedLayoutState(other, placed) {}

  // Leaves `metrics` as it is without a document or without pages.
  void ComputeGridMetrics(float zoom, GridMetrics& metrics) const;

  void ComputeExtent(const Math::Matrix& matrix) override;
  void UpdateScrollBars() override;
  void PlacePages(const Math::Matrix& matrix) override;
  int OnZoomChanged(float& newZoom, float& oldZoom) override;
  void ScrollBy(int x, int y) override;

  bool IsAtFirstPage() override { return false; }
  bool IsAtLastPage() override { return false; }
  int PageAtPosition(int, int, int) override { return 0; }
  void UpdateScrollBarVisibility() override {}
  void DragTo(int, int) override {}
  bool AutoScrollStep(int, int) override { return false; }
  int ScrollToPage(int) override { return 0; }
  void ScrollToPosition(int, const Math::Point&, bool) override {}
  int PageAtScrollPosition(const Math::Matrix&) override { return 1; }
  void GetFitExtent(const Math::Matrix&, ViewDocument*, Math::Point&, int&, int&) override {}
  bool SetCurrentPage(int&, bool) override { return false; }
  bool NextPage() override { return true; }
  bool PreviousPage(bool) override { return true; }
  void PageAtOffset(int, int&, int&) override {}
  float GetPagesHeight(int, int, const Math::Matrix&, Math::Point&) override { return 0; }
  using LayoutState::GetPagesHeight;

 private:
  GridMetrics metrics_;
};

}  // namespace View
