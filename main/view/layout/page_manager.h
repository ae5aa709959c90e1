#pragma once
// Page placement of one view: owns the view's layout state, runs the layout pass and keeps its
// result (the placed pages), computes fitted zooms, steps from page to page, accounts the cached
// renderings of placed pages against a budget, and scrolls while a tool drags outside the view.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "main/command/settings/view_modes.h"
#include "main/view/layout/layout_state.h"
#include "main/view/layout/page_info.h"

namespace View {

class BaseDocumentView;
class ViewTimer;

class PageManager {
 public:
  using Layout = ::PageManager::Layout;
  using Fitting = ::PageManager::Fitting;
  using enum ::PageManager::Layout;
  using enum ::PageManager::Fitting;
  // The print preview's page list and the thumbnail grid.
  static constexpr int kSimplestSingle = 5;
  static constexpr int kMultiple = 6;
  // The print-preview fittings.
  static constexpr int kFitPaper = 0x100;
  static constexpr int kFitPaperAutoRotate = 0x300;
  static constexpr int kFitPageToPaper = 0x500;
  static constexpr int kFitPageToPaperAutoRotate = 0x700;
  static constexpr float kMinZoom = ::PageManager::kMinZoom;
  static constexpr float kMaxZoom = ::PageManager::kMaxZoom;

  static constexpr std::uint32_t kPixelBudget = 0x2000000;
  // Accounted pages before the least needed ones are evicted.
  static constexpr std::size_t kMostAccountedPages = 7;
  static constexpr unsigned kAutoScrollInterval = 10;

  explicit PageManager(BaseDocumentView* view);
  ~PageManager();
  PageManager(const PageManager&) = delete;
  PageManager& operator=(const PageManager&) = delete;

  void Relayout();
  void ComputeFitZoom(float& zoom, std::uint16_t& rotation);
  void ChangeLayout(int layout, int page, const Math::Point& anchor);
  LayoutState& GetLayoutState() { return *state_; }
  bool IsInRelayout() const { return inRelayout_; }

  int GetPlacedPageCount() const { return static_cast<int>(placed_.size()); }
  bool IsEmpty() const { return placed_.empty(); }
  std::shared_ptr<PageInfo> FirstVisiblePage();
  std::shared_ptr<PageInfo> NextVisiblePage();
  std::shared_ptr<PageInfo> LastVisiblePage();
  std::shared_ptr<PageInfo> GetVisiblePage(int index) const;
  bool IsPageVisible(int index) const { return GetVisiblePage(index) != nullptr; }
  std::shared_ptr<PageInfo> FindVisiblePage(const Math::Point& point);
  bool PageContainsPoint(int index, const Math::Point& point) const;
  std::vector<int> GetVisiblePageIndices() const;
  void GetVisiblePageRects(std::map<int, Math::Rectangle>& rects) const;
  bool IsFirstPageTopVisible() const;
  bool IsAtFirstPage() { return state_->IsAtFirstPage(); }
  bool IsAtLastPage() { return state_->IsAtLastPage(); }

  bool NextPage();
  bool PreviousPage();
  bool GoToPage(int page);
  void ScrollToCurrentPage();

  void BeginDrag(const Math::Point& point);
  void DragTo(const Math::Point& point);
  void EndDrag() { dragging_ = false; }
  void SetPagesInView(bool inView);

  std::shared_ptr<PageInfo> GetRenderCursorPage() const;
  void MarkRenderPending() { renderPending_ = true; }
  void AdvanceRenderCursor();
  const std::map<int, std::uint32_t>& GetRenderedPages() const { return rendered_; }
  std::uint32_t GetPixelTotal() const { return pixelTotal_; }

  // Starts, keeps or stops auto-scrolling for a mouse point in client coordinates; true while it
  // runs.
  bool UpdateAutoScroll(const Math::Point& point);
  void StopAutoScroll();
  bool IsAutoScrolling() const { return autoScrolling_; }
  void OnTimer();

  bool ValidateVerticalPosition(float& position) { return state_->ValidateVerticalPosition(position); }
  void VerticalScroll(int oldPosition, int newPosition, int code) {
    state_->VerticalScroll(oldPosition, newPosition, code);
  }
  bool SetHorizontalPosition(int x) { return state_->SetHorizontalPosition(x); }
  void ScrollBy(int dx, int dy) { state_->ScrollBy(dx, dy); }
  void ScrollToPosition(int page, const Math::Point& point, bool centre) {
    state_->ScrollToPosition(page, point, centre);
  }
  int OnZoomChanged(float newZoom, float oldZoom) { return state_->OnZoomChanged(newZoom, oldZoom); }
  void OnRotationChanged(int oldRotation, int newRotation) { state_->KeepPositionOnRotation(oldRotation, newRotation); }

 private:
  void ClipAndMarkVisiblePages();
  // Withdraws the queued renderings of the pages of an earlier pass that this pass did not place.
  void WithdrawLeavingPages(const std::vector<int>& before);
  void AccountRendering(const std::shared_ptr<PageInfo>& page);
  void EvictRenderings();

  std::shared_ptr<LayoutState> state_;
  bool dragging_ = false;
  BaseDocumentView* view_;
  PlacedPages placed_;
  std::size_t iteration_ = 0;
  std::size_t renderCursor_ = 0;
  bool renderPending_ = false;
  bool inRelayout_ = true;
  std::map<int, std::uint32_t> rendered_;
  std::uint32_t pixelBudget_ = kPixelBudget;
  std::uint32_t pixelTotal_ = 0;
  std::unique_ptr<ViewTimer> timer_;
  bool autoScrolling_ = false;
  int directionX_ = 0;
  int directionY_ = 0;
};

}  // namespace View
