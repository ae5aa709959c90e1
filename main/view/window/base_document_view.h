#pragma once
// The interface of every view that shows the pages of a document, and the state such views
// share: layout, fitting, zoom, rotation, current page, reference size and page list. It owns the
// view's page manager and converts between page space and view space.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/document/names/destination.h"
#include "main/view/layout/page_manager.h"
#include "main/view/pages/view_document.h"

namespace View {

class ViewTimer;

// Which scroll bars are shown, and how thick the horizontal one is.
struct ScrollBarState {
  bool horizontal = false;
  bool vertical = false;
  int horizontalHeight = 0;
};

class BaseDocumentView {
 public:
  enum ScrollBar : int { kHorizontal = 0, kVertical = 1 };
  static constexpr float kMinZoom = PageManager::kMinZoom;
  static constexpr float kMaxZoom = PageManager::kMaxZoom;

  BaseDocumentView(std::weak_ptr<ViewDocumentController> controller, int fitting, int layout);
  virtual ~BaseDocumentView();
  BaseDocumentView(const BaseDocumentView&) = delete;
  BaseDocumentView& operator=(const BaseDocumentView&) = delete;

  // Null without a controller or an open document.
  virtual ViewDocument* GetDocument();
  virtual Math::Point GetClientSize() const = 0;
  virtual Math::Point GetTrueClientSize() const = 0;
  virtual Math::Rectangle GetClientRect() const = 0;
  virtual ScrollBarState CheckScrollBars() const = 0;
  virtual void SetLayout(int layout);
  virtual void SetZoom(float zoom);
  virtual float GetMinZoom() const { return kMinZoom; }
  virtual float GetMaxZoom() const { return kMaxZoom; }
  virtual void SetRotation(std::uint16_t angle);
  virtual void Relayout();
  virtual void ReleaseHiddenPages();
  virtual void Invalidate() = 0;
  virtual void Paint() = 0;
  // The page (0-based, -1 for none) and the point in it that a layout change keeps in place.
  virtual void GetLayoutAnchor(int& page, Math::Point& offset) = 0;
  virtual void OnLayoutChanged() = 0;
  virtual int GetCurrentPage() const { return currentPage_; }
  virtual int FindCurrentPage();
  virtual void GoToPreviousPage() { pageManager_.PreviousPage(); }
  virtual void GoToNextPage() { pageManager_.NextPage(); }
  virtual void GoToPage(int page) { pageManager_.GoToPage(page); }
  virtual void GoToPageLabel(const std::wstring& label);
  virtual void ShowPagePoint(int index, const Math::Point& point, bool centre);
  virtual void SetScrollPosition(int bar, int position) = 0;
  virtual void SetScrollRanges(const Math::Point& extent) = 0;
  virtual void SetScrollSizes(const Math::Point& extent) = 0;
  virtual void ShowHorzScrollBar(bool show) = 0;
  virtual void ShowVertScrollBar(bool show) = 0;
  virtual bool IsFlipperZoomed() const { return false; }
  virtual Math::Point GetCursorPosition() const = 0;
  virtual bool IsEditTool() const = 0;
  // The hand tool, which a new view starts with and the page flipper keeps: fields are filled, not designed.
  virtual bool IsHandTool() const { return false; }
  virtual void ClearSelection() {}
  virtual void AskSaveRotation() {}
  // The auto-scroll timer of the page manager; the default never fires.
  virtual std::unique_ptr<ViewTimer> CreateTimer(PageManager& handler);

  int GetLayout() const { return layout_; }
  int GetFitting() const { return fitting_; }
  float GetZoom() const { return zoom_; }
  std::uint16_t GetRotation() const { return rotation_; }
  PageManager& GetPageManager() { return pageManager_; }
  const PageManager& GetPageManager() const { return pageManager_; }
  void SetCurrentPage(int page) { currentPage_ = page; }
  // Written by the layout pass and the page steps, without a relayout.
  void StoreZoom(float zoom) { zoom_ = zoom; }
  void StoreRotation(std::uint16_t rotation) { rotation_ = rotation; }
  void SetFitting(int fitting, bool relayout);
  void SetPrintFitting(int flags, const Math::Point& paper);
  void SetReferenceSize(const Math::Point& size);
  Math::Point GetReferenceSize() const { return referenceSize_; }
  void SetLayoutAndFitting(int fitting, int layout);
  void ZoomIn();
  void ZoomOut();
  void RotateLeft() { SetRotation(static_cast<std::uint16_t>(rotation_ + 90)); }
  void RotateRight() { SetRotation(static_cast<std::uint16_t>(rotation_ + 270)); }
  Math::Point GetPageSizeInView(const Math::Point& size) const;
  float GetEffectiveZoom();
  std::shared_ptr<ViewDocumentController> GetDocumentController() const { return controller_.lock(); }
  void SetDocumentController(std::weak_ptr<ViewDocumentController> controller) { controller_ = std::move(controller); }
  int GetPageCount();
  std::wstring GetPageLabel(int index);
  void GoToDestination(const Core::CPDF_Destination& destination);
  int GetPageListCount() const { return static_cast<int>(pageList_.size()); }
  int GetPageListEntry(int position) const;
  void SetPageList(std::vector<int> pages);
  bool AreRulersShown() const { return rulersShown_; }
  void SetRulersShown(bool shown) { rulersShown_ = shown; }
  bool IsSizeChanged() const { return sizeChanged_; }
  void SetSizeChanged(bool changed) { sizeChanged_ = changed; }

  // Page space to view pixels through the placed page; a page that is not placed or not in the
  // document gives a zero point or an empty rectangle.
  Math::Point PageToView(const PageInfo& page, const Math::Point& point, bool withPageRotate);
  Math::Point PageToView(int index, const Math::Point& point, bool withPageRotate);
  Math::Point ViewToPage(const PageInfo& page, const Math::Point& point, bool withPageRotate);
  Math::Point ViewToPage(int index, const Math::Point& point, bool withPageRotate);
  Math::Rectangle PageRectToView(const PageInfo& page, const Math::Rectangle& rect, bool withPageRotate);
  Math::Rectangle PageRectToView(int index, const Math::Rectangle& rect, bool withPageRotate);
  Math::Rectangle ViewRectToPage(const PageInfo& page, const Math::Rectangle& rect, bool withPageRotate);
  Math::Rectangle ViewRectToPage(int index, const Math::Rectangle& rect, bool withPageRotate);

 protected:
  // The page-to-view matrix of a placed page; false when it has none.
  bool PageToViewMatrix(const PageInfo& page, bool withPageRotate, Math::Matrix& matrix);
  std::shared_ptr<PageInfo> FindPlacedPage(int index);
  // Hooks for the command groups the view refreshes after a change.
  virtual void NotifyCommandGroup(int group);
  virtual void RefreshCommand(int id);

 private:
  int layout_;
  int fitting_;
  Math::Point referenceSize_;
  int currentPage_ = 1;
  float zoom_ = 100.0f;
  std::uint16_t rotation_ = 0;
  PageManager pageManager_;
  bool rulersShown_ = false;
  bool sizeChanged_ = true;
  std::vector<int> pageList_;
  std::weak_ptr<ViewDocumentController> controller_;
};

}  // namespace View
