// The document view in the page-flip layout: the book is made before the layout switches, so
// that a book that cannot be made leaves the view as it was, and the hand and text tools hand the
// mouse to it.

#include <new>

#include "main/command/command_ids.h"
#include "main/view/flipper/flipper_view.h"
#include "main/view/pages/page_rendering_callback.h"
#include "main/view/window/document_view.h"

namespace View {

namespace {}  // namespace

bool DocumentView::IsFlipperZoomed() const { return flipper_ && flipper_->IsZoomed(); }

bool DocumentView::EnterFlipper() {
  if (!renderCallback_) renderCallback_ = std::make_shared<PageRenderingCallback>(this);
  FlipperView::Services services;
  services.pages = BookPages{parts_.pages.get(), renderCallback_};
  services.loadImage = [host = parts_.host](int id, Graphics::SmartBitmap& picture) { host->LoadPicture(id, picture); };
  services.shownPages = [this](int, int) {
    NotifyCommandGroup(CommandId::kNavigationGroup);
    RefreshFullscreenNavigation();
  };
  try {
    flipper_ = std::make_unique<FlipperView>(*this, std::move(services));
  } catch (const std::bad_alloc&) {
    flipper_.reset();
    parts_.host->ShowBookFailure();
    return false;
  }
  return true;
}

void DocumentView::LeaveFlipper() {
  if (!flipper_) return;
  const int page = flipper_->GetCurrentPage() + 1;
  flipper_.reset();
  if (page > 0) SetCurrentPage(page);
}

bool DocumentView::FlipperMouse(int kind, const Math::Point& point) {
  if (!flipper_ || (tool_ != kHand && tool_ != kSelectText)) return false;
  // With the text tool only the buttons beside the book take the mouse.
  const bool buttonsOnly = tool_ == kSelectText;
  int cursor = FlipperView::kToTool;
  switch (kind) {
    case 0:
      cursor = flipper_->OnLButtonDown(point.x, point.y, buttonsOnly);
      if (cursor == FlipperView::kGrab) window_->SetCapture();
      break;
    case 1:
      window_->ReleaseCapture();
      cursor = flipper_->OnLButtonUp(point.x, point.y, buttonsOnly);
      break;
    default: cursor = flipper_->OnMouseMove(point.x, point.y, buttonsOnly); break;
  }
  // Every click, move and release may start or end a turn: the full-screen bar follows.
  UpdateFullscreenNavigation();
  if (cursor == FlipperView::kToTool) return false;
  SetViewCursor(point, cursor);
  return true;
}

}  // namespace View
