#pragma once
// A page view that lives inside a dialog: a scrolling window among the dialog's controls, whose
// vertical bar steps one page at a time. Subclasses paint the window's surface. GUI thread only.

#include <memory>

#include "main/view/window/base_document_view.h"
#include "platform/ui/scroll_view_window.h"

namespace View {

class DialogView : public BaseDocumentView, public Platform::Ui::ScrollViewHandler {
 public:
  DialogView(std::weak_ptr<ViewDocumentController> controller, int fitting, int layout);
  ~DialogView() override;

  // The window, made on first use; the dialog embeds it.
  Platform::Ui::ScrollViewWindow& Window();
  // The client size the view lays out for until the window reports its own.
  void SetClientSize(const Math::Point& size);

  // The vertical position, one unit a page, and its last value.
  int ScrollPosition() const { return position_; }
  int ScrollMaximum() const { return maximum_; }

  // BaseDocumentView
  Math::Point GetClientSize() const override { return client_; }
  Math::Point GetTrueClientSize() const override { return client_; }
  Math::Rectangle GetClientRect() const override { return Math::Rectangle(0.0f, 0.0f, client_.x, client_.y); }
  ScrollBarState CheckScrollBars() const override { return {false, true, 0}; }
  void Invalidate() override;
  void Paint() override;
  void GetLayoutAnchor(int& page, Math::Point& offset) override {
    page = -1;
    offset = {};
  }
  void SetScrollPosition(int bar, int position) override;
  void SetScrollRanges(const Math::Point& extent) override;
  void SetScrollSizes(const Math::Point& extent) override { SetScrollRanges(extent); }
  void ShowHorzScrollBar(bool) override {}
  void ShowVertScrollBar(bool) override {}
  Math::Point GetCursorPosition() const override { return {-1, -1}; }
  bool IsEditTool() const override { return false; }

  // ScrollViewHandler
  void OnPaint(Platform::Ui::PaintSurface& surface, const Math::RECT& dirty) override;
  void OnScroll(Platform::Ui::ScrollBar bar, int code, int position) override;
  void OnSize(int width, int height) override;

 protected:
  virtual void PaintSurface(Platform::Ui::PaintSurface& surface) = 0;

 private:
  void UpdateBar();

  std::unique_ptr<Platform::Ui::ScrollViewWindow> window_;
  Math::Point client_;
  int position_ = 0;
  int maximum_ = 0;
};

}  // namespace View
