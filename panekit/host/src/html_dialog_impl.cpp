/*
 * Prepares a view's window and hands it to the platform's modal loop. ModalLoop makes the captions
 * draggable, attaches the owner and calls Positioning, which sizes, centres and shows the window
 * before the run starts. The geometry methods work on the stored window handle, which ModalLoop
 * fetches afresh, and do nothing when it has no surface.
 */
#include "panekit/host/html_dialog_impl.h"

#include <boost/make_shared.hpp>

#include "panekit/host/html_move_window_strategy2.h"
#include "platform/ui/modal.h"
#include "platform/ui/screen.h"
#include "platform/ui/surface_window.h"
#include "window_geometry.h"

namespace Panekit {

HtmlDialogImpl::HtmlDialogImpl(boost::shared_ptr<HtmlView> view, WindowHandle owner)
    : ownerWindow_(owner), view_(std::move(view)) {
  if (view_) dialogWindow_ = view_->GetWindowHandler();
}

HtmlDialogImpl::~HtmlDialogImpl() = default;

int HtmlDialogImpl::ModalLoop() {
  if (!view_) return 0;
  // The view's window is the dialog itself here, so its caption areas answer as caption.
  view_->AddStrategy(boost::make_shared<HtmlMoveWindowStrategy2>(false, true));
  dialogWindow_ = view_->GetWindowHandler();
  // With no window there is nothing to wait for, so the result is returned as it stands.
  if (dialogWindow_ == nullptr) return view_->GetDialogResult();
  view_->SetParentWindowHandler(ownerWindow_);
  Positioning();
  // Asked again because the window may have gone while it was being shown; the stored handle is
  // dereferenced below.
  if (view_->GetWindowHandler() == nullptr) return view_->GetDialogResult();
  // The callback owns its own reference, so the view outlives the run even if this object lets go
  // of it.
  const boost::shared_ptr<HtmlView> view = view_;
  return Platform::Ui::Modal::RunWindow(*dialogWindow_, ownerWindow_, [view] { return view->GetDialogResult(); });
}

void HtmlDialogImpl::SetStyles(WindowStyle::Bits style, WindowStyle::Bits exStyle) {
  // The Child bit matters to CenterWindow, so styles have to be set before ModalLoop or
  // Positioning to affect the first placement.
  style_ = style;
  exStyle_ = exStyle;
}

void HtmlDialogImpl::Close() {
  if (view_) view_->Close();
}

void HtmlDialogImpl::Positioning() {
  auto* surface = WindowGeometry::Surface(dialogWindow_);
  if (surface == nullptr) return;
  const int w = view_->PageMinWidth();
  // The height depends on the width chosen, so the width comes first.
  const int h = view_->PageMinHeight(w);
  const Math::RECT at = surface->Geometry();
  surface->SetGeometry({at.left, at.top, at.left + w, at.top + h});
  // Centring reads the window's current size, so it follows the resize and precedes Show.
  CenterWindow(nullptr);
  view_->Show();
  view_->AfterPositioning();
}

int HtmlDialogImpl::CenterWindow(WindowHandle center) {
  auto* surface = WindowGeometry::Surface(dialogWindow_);
  if (surface == nullptr) return 0;
  const bool child = (style_ & WindowStyle::Child) != 0;
  if (center == nullptr) center = ownerWindow_;
  const Math::RECT d = surface->Geometry();
  Math::RECT area{};
  Math::RECT reference{};
  if (child && center != nullptr) {
    area = WindowGeometry::WindowRect(center);
    reference = area;
  } else {
    // A hidden or minimised window is no useful reference; the dialog is then centred on the
    // screen that holds its own midpoint.
    if (center != nullptr && (!center->IsVisible() || center->IsMinimizedWindow())) center = nullptr;
    const Math::RECT near = center != nullptr ? WindowGeometry::WindowRect(center) : d;
    area = Platform::Ui::Screen::At({(near.left + near.right) / 2, (near.top + near.bottom) / 2}).workArea;
    reference = center != nullptr ? near : area;
  }
  const int width = d.right - d.left;
  const int height = d.bottom - d.top;
  int x = (reference.left + reference.right) / 2 - width / 2;
  int y = (reference.top + reference.bottom) / 2 - height / 2;
  if (x + width > area.right) x = area.right - width;
  if (y + height > area.bottom) y = area.bottom - height;
  // Left and top are checked last, so a dialog larger than the area keeps its top-left corner
  // visible: 1000 wide in an area from 0 to 800, x goes from -100 to -200 and then to 0.
  if (x < area.left) x = area.left;
  if (y < area.top) y = area.top;
  surface->Move(x, y);
  return 1;
}

}  // namespace Panekit
