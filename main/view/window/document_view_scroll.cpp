// Scroll bars, the wheel, the arrow keys, fittings and the layout, zoom and rotation overrides of
// the document view.

#include <cmath>

#include "main/command/command_ids.h"
#include "main/view/flipper/flipper_view.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/document_view.h"
#include "main/view/window/tool_tip.h"
#include "platform/ui/tip_window.h"

namespace View {

namespace {
constexpr int kFlipLayout = 4;
}  // namespace

float DocumentView::GetHorizontalLineStep() const {
  return static_cast<float>(std::trunc(static_cast<double>(GetZoom()) * static_cast<double>(0.1f)));
}

float DocumentView::GetVerticalLineStep() const { return std::max(1.0f, 100.0f / std::sqrt(GetZoom() / 100.0f)); }

void DocumentView::AfterScroll() {
  // The pages are placed anew first: the annotations then follow them (fields, the focused one
  // and its caret among them), and those of pages that came into view are built.
  BaseDocumentView::Relayout();
  InvalidateAnnotations(false);
  RebuildAnnotations();
  UpdateCaret();
  NotifyCommandGroup(CommandId::kNavigationGroup);
  if (tip_) tip_->Hide();
  if (toolTip_) toolTip_->Hide();
}

void DocumentView::OnScroll(Platform::Ui::ScrollBar bar, int code, int position) {
  if (!inputEnabled_) return;
  if (bar == Platform::Ui::ScrollBar::Horizontal)
    HorizontalScroll(code, position);
  else
    VerticalScroll(code, position);
}

void DocumentView::HorizontalScroll(int code, int track) {
  namespace Code = Platform::Ui::ScrollCode;
  const Platform::Ui::ScrollInfo info = window_->GetScrollInfo(Platform::Ui::ScrollBar::Horizontal);
  const int step = static_cast<int>(GetHorizontalLineStep());
  int position = info.position;
  switch (code) {
    case Code::LineUp: position -= step; break;
    case Code::LineDown: position += step; break;
    case Code::PageUp: position -= info.page; break;
    case Code::PageDown: position += info.page; break;
    case Code::ThumbTrack: position = track; break;
    case Code::Top: position = info.minimum; break;
    case Code::Bottom: position = info.maximum; break;
    default: return;  // the thumb's release and the end of scrolling: tracking already moved
  }
  if (GetPageManager().SetHorizontalPosition(position)) AfterScroll();
}

void DocumentView::VerticalScroll(int code, int track) {
  namespace Code = Platform::Ui::ScrollCode;
  const Platform::Ui::ScrollInfo info = window_->GetScrollInfo(Platform::Ui::ScrollBar::Vertical);
  const float old = static_cast<float>(info.position);
  float position = old;
  switch (code) {
    case Code::LineUp: position -= GetVerticalLineStep(); break;
    case Code::LineDown: position += GetVerticalLineStep(); break;
    case Code::PageUp: position -= static_cast<float>(info.page); break;
    case Code::PageDown: position += static_cast<float>(info.page); break;
    case Code::ThumbTrack: position = static_cast<float>(track); break;
    case Code::Top: position = static_cast<float>(info.minimum); break;
    case Code::Bottom: position = static_cast<float>(info.maximum); break;
    default: break;
  }
  if (position <= 0) position = 0;
  PageManager& manager = GetPageManager();
  if (!manager.ValidateVerticalPosition(position)) return;
  if (position == old) return;
  const int kind = code >= 0 && code <= Code::EndScroll ? code + 1 : 0;
  manager.VerticalScroll(static_cast<int>(old), static_cast<int>(position), kind);
  AfterScroll();
}

bool DocumentView::OnMouseWheel(unsigned modifiers, int notches, const Math::IntegerPoint& clientPoint) {
  if (!inputEnabled_ || notches == 0 || !parts_.host->HasMainWindow()) return false;
  if (modifiers & Platform::Ui::Modifier::Control) {
    InvalidateAnnotations(false);
    // One zoom step per turn, however many notches it carried.
    parts_.commands->Run(notches > 0 ? CommandId::kZoomIn : CommandId::kZoomOut);
  } else if (GetLayout() == kFlipLayout) {
    if (notches > 0)
      GoToPreviousPage();
    else
      GoToNextPage();
  } else {
    const Math::Point point(static_cast<float>(clientPoint.x), static_cast<float>(clientPoint.y));
    bool taken = false;
    if (const auto info = GetPageManager().FindVisiblePage(point)) {
      const Math::Point pagePoint = ViewToPage(*info, point, true);
      taken =
          Manager(GUIAnnotationsManager::kWidget).OnWheel(static_cast<float>(notches), pagePoint, info->GetPageIndex());
    }
    if (!taken) VerticalScroll(notches > 0 ? Platform::Ui::ScrollCode::LineUp : Platform::Ui::ScrollCode::LineDown, 0);
  }
  if (tip_) tip_->Hide();
  if (toolTip_) toolTip_->Hide();
  return true;
}

bool DocumentView::ScrollByArrowKey(int key) {
  namespace Key = Platform::Ui::VirtualKey;
  LayoutState& state = GetPageManager().GetLayoutState();
  const int step = static_cast<int>(GetHorizontalLineStep());
  switch (key) {
    case Key::Left:
    case Key::Right:
      if (!GetPageManager().SetHorizontalPosition(state.GetScrollX() + (key == Key::Left ? -step : step))) return false;
      AfterScroll();
      return true;
    case Key::Up:
    case Key::Down: {
      const int before = state.GetScrollY();
      VerticalScroll(key == Key::Up ? Platform::Ui::ScrollCode::LineUp : Platform::Ui::ScrollCode::LineDown, 0);
      return GetPageManager().GetLayoutState().GetScrollY() != before;
    }
    default: return false;
  }
}

void DocumentView::SetFitting(int fitting, bool relayout) {
  InvalidateAnnotations(false);
  BaseDocumentView::SetFitting(fitting, relayout);
  UpdateCaret();
  if (parts_.tools->HasTransformer()) parts_.tools->RefreshTransformer();
}

void DocumentView::SetLayout(int layout) {
  const int old = GetLayout();
  // The book opens on the page shown before, whatever row the old layout paired it in.
  const int shown = GetCurrentPage();
  if (old != kFlipLayout && layout == kFlipLayout) {
    if (!EnterFlipper()) return;
    layoutBeforeFlip_ = old;
    SetTool(kHand);
  }
  if (old == kFlipLayout && layout != kFlipLayout) {
    layoutBeforeFlip_ = kFlipLayout;
    LeaveFlipper();
    NotifyCommandGroup(CommandId::kPageLayoutGroup);
  }
  BaseDocumentView::SetLayout(layout);
  if (layout == kFlipLayout) {
    SetFitting(PageManager::kFitPage, true);
    if (flipper_ && flipper_->ShowPage(shown)) flipper_->GetBook().PublishCurrentPage();
  }
  UpdateFullscreenNavigation();
}

void DocumentView::SetZoom(float zoom) {
  // The book never grows past its fit.
  if (flipper_) {
    flipper_->SetZoom(zoom);
    StoreZoom(flipper_->GetZoom());
    return;
  }
  BaseDocumentView::SetZoom(zoom);
  if (parts_.tools->HasTransformer()) parts_.tools->RefreshTransformer();
}

void DocumentView::SetRotation(std::uint16_t angle) {
  BaseDocumentView::SetRotation(angle);
  if (parts_.tools->HasTransformer()) parts_.tools->RefreshTransformer();
}

}  // namespace View
