#include "main/view/window/document_view.h"
#include "main/view/flipper/flipper_view.h"

#include <algorithm>
#include <cmath>

#include "graphics/window_render_target.h"
#include "main/command/command_ids.h"
#include "main/controls/edits/paint_surface_window.h"
#include "main/view/layout/page_info.h"
#include "main/view/navigation/fullscreen_navigation_dialog.h"
#include "main/view/pages/page_rendering_callback.h"
#include "main/view/window/cursor.h"
#include "main/view/window/tool_tip.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/tip_window.h"

namespace View {

namespace {

template <class T>
std::shared_ptr<T> OrStandIn(std::shared_ptr<T> part) {
  return part ? std::move(part) : std::make_shared<T>();
}

class NoPages : public ViewPageSource {
 public:
  std::shared_ptr<ViewPage> GetPage(int) override { return nullptr; }
};

}  // namespace

DocumentView::DocumentView(std::weak_ptr<ViewDocumentController> controller, DocumentViewParts parts)
    : BaseDocumentView(std::move(controller), PageManager::kNone, PageManager::kContinuous),
      parts_(std::move(parts)),
      caret_(nullptr) {
  if (!parts_.pages) parts_.pages = std::make_shared<NoPages>();
  parts_.host = OrStandIn(parts_.host);
  if (!parts_.commands) parts_.commands = std::make_shared<RegistryViewCommands>();
  parts_.tools = OrStandIn(parts_.tools);
  parts_.rulers = OrStandIn(parts_.rulers);
  for (auto& manager : parts_.managers) manager = OrStandIn(manager);
  window_ = std::make_unique<Platform::Ui::ScrollViewWindow>(*this);
  surfaceWindow_ = std::make_shared<PaintSurfaceWindow>(*window_);
  leaveWatch_ = std::make_unique<Platform::Ui::LeaveWatch>(*window_, [this] { OnMouseLeave(); });
  caret_.SetWindow(window_.get());
}

DocumentView::~DocumentView() {
  // The bars lie on the view's window: they go first.
  ReleaseFullscreenNavigation();
  closedNavigation_.clear();
  if (renderCallback_) renderCallback_->Detach();
  caret_.Hide();
  caret_.SetWindow(nullptr);
  if (Cursor::Instance().GetWindow() == window_.get()) Cursor::Instance().SetWindow(nullptr);
  surfaceWindow_->Close();
  leaveWatch_.reset();
  tip_.reset();
  toolTip_.reset();
  window_.reset();
}

void DocumentView::OnCreate(DocumentView* first) {
  ViewDocument* document = GetDocument();
  if (!first || first == this || !document || !document->IsLoaded()) return;
  const int page = first->GetCurrentPage();
  SetLayout(first->GetLayout());
  SetZoom(first->GetZoom());
  GoToPage(page);
}

void DocumentView::OnInitialUpdate() {
  tip_ = std::make_unique<Platform::Ui::TipWindow>();
  tip_->Hide();
  // Just below the pointer, so that the tip never lies under it.
  toolTip_ = std::make_unique<ToolTip>(
      [this] { return GetCursorPosition(); },
      [this](const Math::Point& point) {
        const Math::IntegerPoint below{static_cast<int>(point.x), static_cast<int>(point.y) + 20};
        return Platform::Ui::ClientToScreen(*window_, below);
      });
  if (!parts_.host->IsHiddenMode()) parts_.rulers->SetStyle(0xFFE6E6E6, L"Tahoma");
  SyncRulerBands();
  InvalidateAnnotations(true);
  Relayout();
  if (!renderCallback_) renderCallback_ = std::make_shared<PageRenderingCallback>(this);
}

void DocumentView::NotifyCommandGroup(int group) { parts_.commands->Notify(group); }

void DocumentView::RefreshCommand(int id) { parts_.commands->Refresh(id); }

void DocumentView::RunCommand(int id) { parts_.commands->Run(id); }

void DocumentView::RefreshCommands(std::initializer_list<int> ids) {
  for (const int id : ids) RefreshCommand(id);
}

bool DocumentView::HasRulers() const { return !parts_.host->IsHiddenMode() && GetLayout() != PageManager::kFlipper; }

void DocumentView::SyncRulerBands() { SetRulersShown(!parts_.host->IsHiddenMode() && parts_.rulers->IsShown()); }

Math::Point DocumentView::SnapOffset(const Math::Rectangle& dragged) {
  Math::Point offset;
  if (!HasRulers() || !parts_.rulers->Snap(dragged, offset)) return Math::Point();
  return Math::Point(std::trunc(offset.x), std::trunc(offset.y));
}

Math::Point DocumentView::GetClientSize() const {
  const Math::RECT rect = window_->ClientRect();
  return Math::Point(static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top));
}

Math::Point DocumentView::GetTrueClientSize() const { return GetClientSize(); }

Math::Rectangle DocumentView::GetClientRect() const {
  const Math::Point size = GetClientSize();
  return Math::Rectangle(0.0f, 0.0f, size.x, size.y);
}

ScrollBarState DocumentView::CheckScrollBars() const {
  using Platform::Ui::ScrollBar;
  auto shown = [this](ScrollBar bar) {
    const Platform::Ui::ScrollInfo info = window_->GetScrollInfo(bar);
    return info.maximum >= info.minimum + info.page && info.page > 0;
  };
  return {shown(ScrollBar::Horizontal), shown(ScrollBar::Vertical), 0};
}

bool DocumentView::HasLoadedDocument() {
  ViewDocument* document = GetDocument();
  return document && document->IsLoaded();
}

void DocumentView::Relayout() {
  BaseDocumentView::Relayout();
  if (flipper_) {
    const Math::Point client = GetClientSize();
    flipper_->OnSize(client.x, client.y);
    // The placed spread stored the book's fit; a zoomed page keeps its own zoom.
    if (flipper_->IsZoomed()) StoreZoom(flipper_->GetZoom());
  }
  RefreshCommand(CommandId::kZoom);
  parts_.tools->DeleteSelection();
  const int count = GetPageCount();
  if (count > 0 && (GetCurrentPage() == 0 || GetCurrentPage() > count)) GetPageManager().GoToPage(count);
  PageManager& manager = GetPageManager();
  for (auto page = manager.FirstVisiblePage(); page; page = manager.NextVisiblePage())
    parts_.pages->GetPage(page->GetPageIndex());
  RebuildAnnotations();
  NotifyCommandGroup(CommandId::kFieldOrderGroup);
  NotifyCommandGroup(CommandId::kFormDataGroup);
  Invalidate();
}

void DocumentView::RebuildAnnotations() {
  for (auto kind : {GUIAnnotationsManager::kLink, GUIAnnotationsManager::kText, GUIAnnotationsManager::kTextMarkup,
                    GUIAnnotationsManager::kWidget, GUIAnnotationsManager::kStamp, GUIAnnotationsManager::kInk,
                    GUIAnnotationsManager::kShape, GUIAnnotationsManager::kCaret})
    Manager(kind).Rebuild(*this);
}

void DocumentView::ReleaseHiddenPages() {
  ViewDocument* document = GetDocument();
  if (!document) return;
  const int keep = parts_.tools->HasTransformer() ? parts_.tools->GetTransformerPage() : -1;
  const int count = document->GetPageCount();
  PageManager& manager = GetPageManager();
  auto release = [&](int index) {
    if (index != keep) document->ReleasePage(index);
  };
  for (int i = 0; i < std::min(GetCurrentPage() - 1, count); ++i) release(i);
  if (manager.IsEmpty()) return;
  for (int i = manager.LastVisiblePage()->GetPageIndex() + 1; i < count; ++i) release(i);
}

void DocumentView::Invalidate() { window_->Invalidate(); }

bool DocumentView::IsToolTipVisible() const {
  return (tip_ && tip_->IsVisible()) || (toolTip_ && (toolTip_->IsVisible() || toolTip_->IsPending()));
}

void DocumentView::ShowToolTip(const Math::Rectangle& area, const Math::Point& point, const std::wstring& text,
                               const std::wstring& title, unsigned delay) {
  if (!toolTip_) return;
  if (point.x < std::min(area.left, area.right) || point.x > std::max(area.left, area.right) ||
      point.y < std::min(area.top, area.bottom) || point.y > std::max(area.top, area.bottom))
    return;
  toolTip_->SetTexts(title, text);
  toolTip_->Show(ClampTipRect(area), point, delay, 0);
}

void DocumentView::ShowHoverTip(const std::wstring& text, const Math::Point& point) {
  if (!tip_) return;
  const Math::IntegerPoint below{static_cast<int>(point.x), static_cast<int>(point.y) + 20};
  tip_->ShowAt(text, Platform::Ui::ClientToScreen(*window_, below));
}

void DocumentView::SetMarkupColor(std::uint32_t color, int kind) {
  if (kind == 2)
    underlineColor_ = color;
  else if (kind == 4)
    strikeOutColor_ = color;
  else
    highlightColor_ = color;
}

void DocumentView::GetLayoutAnchor(int& page, Math::Point& offset) {
  page = -1;
  Math::Point top;
  Math::Point bottom;
  if (!parts_.tools->IsTextEditing() || !parts_.tools->GetCaretLine(top, bottom)) return;
  const Math::Point client = GetClientSize();
  const Math::Point middle(top.x, (top.y + bottom.y) / 2.0f);
  if (middle.x < 0 || middle.y < 0 || middle.x > client.x || middle.y > client.y) return;
  const auto info = GetPageManager().FindVisiblePage(middle);
  if (!info) return;
  const Math::Rectangle rect = info->GetPageRect();
  page = info->GetPageIndex();
  offset = Math::Point(middle.x - std::min(rect.left, rect.right), middle.y - std::min(rect.top, rect.bottom));
}

void DocumentView::OnLayoutChanged() { NotifyCommandGroup(CommandId::kNavigationGroup); }

void DocumentView::GoToPreviousPage() {
  InvalidateAnnotations(false);
  // The book turns its leaf; the page is published when the turn ends.
  if (flipper_) {
    flipper_->PreviousPage();
    return;
  }
  BaseDocumentView::GoToPreviousPage();
}

void DocumentView::GoToNextPage() {
  InvalidateAnnotations(false);
  if (flipper_) {
    flipper_->NextPage();
    return;
  }
  BaseDocumentView::GoToNextPage();
}

void DocumentView::GoToPage(int page) {
  if (page <= 0 || page > GetPageCount()) return;
  InvalidateAnnotations(false);
  if (flipper_) {
    flipper_->GoToPage(page);
    return;
  }
  BaseDocumentView::GoToPage(page);
}

void DocumentView::GoToPageLabel(const std::wstring& label) {
  InvalidateAnnotations(false);
  BaseDocumentView::GoToPageLabel(label);
}

void DocumentView::ShowPagePoint(int index, const Math::Point& point, bool centre) {
  BaseDocumentView::ShowPagePoint(index, point, centre);
  Invalidate();
}

void DocumentView::SetScrollPosition(int bar, int position) {
  const auto which = bar == kHorizontal ? Platform::Ui::ScrollBar::Horizontal : Platform::Ui::ScrollBar::Vertical;
  Platform::Ui::ScrollInfo info = window_->GetScrollInfo(which);
  info.position = position;
  window_->SetScrollInfo(which, info);
}

void DocumentView::SetScrollRanges(const Math::Point& extent) {
  const Math::Point client = GetClientSize();
  auto apply = [&](Platform::Ui::ScrollBar which, float size, float room) {
    Platform::Ui::ScrollInfo info = window_->GetScrollInfo(which);
    const int maximum = static_cast<int>(size) - 1;
    if ((maximum != info.maximum || IsSizeChanged()) && size > room) {
      info.minimum = 0;
      info.maximum = maximum;
      info.page = static_cast<int>(room);
      window_->SetScrollInfo(which, info);
    }
  };
  apply(Platform::Ui::ScrollBar::Horizontal, extent.x, client.x);
  apply(Platform::Ui::ScrollBar::Vertical, extent.y, client.y);
}

void DocumentView::SetScrollSizes(const Math::Point& extent) {
  const Math::Point client = GetClientSize();
  auto apply = [&](Platform::Ui::ScrollBar which, float size, float room, bool shown) {
    Platform::Ui::ScrollInfo info = window_->GetScrollInfo(which);
    Platform::Ui::ScrollInfo next = info;
    next.minimum = 0;
    // A bar that must stay hidden, or an extent that fits, gets a range the bar hides at.
    next.maximum = shown && size > room ? static_cast<int>(size) - 1 : 0;
    next.page = static_cast<int>(room);
    if (next != info || IsSizeChanged()) window_->SetScrollInfo(which, next);
  };
  apply(Platform::Ui::ScrollBar::Horizontal, extent.x, client.x, horizontalShown_);
  apply(Platform::Ui::ScrollBar::Vertical, extent.y, client.y, verticalShown_);
  SetSizeChanged(false);
}

void DocumentView::ShowHorzScrollBar(bool show) { horizontalShown_ = show; }

void DocumentView::ShowVertScrollBar(bool show) { verticalShown_ = show; }

Math::Point DocumentView::GetCursorPosition() const {
  return Math::Point(static_cast<float>(lastMove_.x), static_cast<float>(lastMove_.y));
}

void DocumentView::InvalidateAnnotations(bool drop) {
  for (auto& manager : parts_.managers) manager->Reset(drop);
}

void DocumentView::SetCommentsHidden(bool hidden) {
  commentsHidden_ = hidden;
  NotifyCommandGroup(CommandId::kFieldOrderGroup);
  Invalidate();
}

bool DocumentView::IsFullscreen() const { return !parts_.host->IsHiddenMode() && parts_.host->IsFrameFullScreen(); }

void DocumentView::SetMissingFontWarning(bool warning) {
  if (warning == missingFontWarning_) return;
  missingFontWarning_ = warning;
  RefreshCommand(CommandId::kMessageBar);
}

void DocumentView::LeaveTool(int oldTool, int newTool) {
  ViewTools& tools = *parts_.tools;
  tools.ToolChanged(oldTool, newTool);
  switch (oldTool) {
    case kEdit:
      if (newTool != kEdit) parts_.host->RelayoutViews();
      break;
    case kTabOrder:
      RefreshCommand(CommandId::kHideComments);
      RefreshCommand(CommandId::kSetTabOrder);
      Invalidate();
      break;
    case kClipping:
      if (newTool == oldTool) break;
      NotifyCommandGroup(CommandId::kImagesGroup);
      NotifyCommandGroup(CommandId::kPagesGroup);
      RefreshCommand(CommandId::kSaveFile);
      RefreshCommand(CommandId::kSaveFileAs);
      parts_.host->RelayoutViews();
      break;
    case kCrop:
      if (newTool == oldTool) break;
      tools.DestroyTransformer();
      NotifyCommandGroup(CommandId::kImagesGroup);
      NotifyCommandGroup(CommandId::kPagesGroup);
      RefreshCommand(CommandId::kSaveFile);
      RefreshCommand(CommandId::kSaveFileAs);
      parts_.host->RelayoutViews();
      break;
    default: break;
  }
}

void DocumentView::AfterEditButtonUp(bool dragEnded) {
  if (dragEnded) {
    UpdateCaret();
    parts_.host->RelayoutViews();
  }
  NotifyCommandGroup(CommandId::kEditGroup);
  NotifyCommandGroup(CommandId::kImagesGroup);
  for (const int id : {CommandId::kSaveFile, CommandId::kHeaderRetain, CommandId::kCreateAllPagesHeader,
                       CommandId::kCreateOddEvenPagesHeader})
    RefreshCommand(id);
}

int DocumentView::SetTool(int tool) {
  const int old = tool_;
  previousTool_ = old;
  tool_ = tool;
  if (!(old == kEdit && tool == kEdit)) SetMissingFontWarning(false);
  if (old == kSelectText) {
    Invalidate();
    ClearSelection();
    RefreshCommand(CommandId::kCopyMode);
  } else {
    LeaveTool(old, tool);
    if (tool == kSelectText) {
      Invalidate();
      ClearSelection();
      RefreshCommand(CommandId::kCopyMode);
    }
  }
  if (tool != kHand) Manager(GUIAnnotationsManager::kWidget).ReleaseActiveWidget();
  NotifyCommandGroup(CommandId::kShapesGroup);
  Cursor& cursor = Cursor::Instance();
  cursor.SetWindow(window_.get());
  switch (tool) {
    case kHand:
      ClearSelection();
      Invalidate();
      cursor.SetShape(5);
      RefreshCommand(CommandId::kHandMode);
      return 5;
    case kSnapshot:
      cursor.SetShape(3);
      RefreshCommand(CommandId::kSnapshot);
      return 3;
    case kEdit:
      cursor.SetShape(0);
      RefreshCommand(CommandId::kEditMode);
      return 0;
    case kRulerGuide: return 0;
    case kPickDestination: cursor.SetShape(8); return 8;
    case kClipping:
      if (parts_.tools->HasTransformer()) parts_.tools->DeactivateTransformer();
      parts_.host->RelayoutViews();
      RefreshCommand(CommandId::kClipping);
      cursor.SetShape(0);
      return 0;
    case kRectangle:
    case kLine:
    case kShape: cursor.SetShape(3); return 3;
    case kTypeText:
      cursor.SetShape(0);
      RefreshCommand(CommandId::kTypeText);
      return 0;
    default: NotifyCommandGroup(CommandId::kEditGroup); return -1;
  }
}

void DocumentView::SetAnnotationTool(bool enable, int tool) {
  const int old = tool_;
  if (tool != old && (old == kClipping || old == kEdit || old == kCrop)) LeaveTool(old, tool);
  if (enable) {
    previousTool_ = old;
    switch (tool) {
      case kHighlight: RefreshCommand(CommandId::kHighlight); break;
      case kUnderline: RefreshCommand(CommandId::kUnderline); break;
      case kStrikeOut: RefreshCommand(CommandId::kStrikeOut); break;
      case kLink: ClearSelection(); break;
      case kPencil:
        tool_ = tool;
        Cursor::Instance().SetWindow(window_.get());
        Cursor::Instance().SetShape(9);
        return;
      case kRadioButton: RefreshCommand(CommandId::kAddRadioButton); break;
      default: break;
    }
    tool_ = tool;
  } else {
    if (tool == kLink) parts_.tools->DestroyTransformer();
    if (tool == kLink || tool < kPencil || tool > kComboBox) parts_.commands->Run(CommandId::kEditMode);
    if (tool >= kPencil && tool <= kComboBox && tool != kRadioButton) SetTool(kEdit);
  }
  if (old == kTabOrder) {
    RefreshCommand(CommandId::kHideComments);
    Invalidate();
  }
  NotifyCommandGroup(CommandId::kEditGroup);
  Cursor::Instance().SetWindow(window_.get());
  Cursor::Instance().SetShape(0);
}

void DocumentView::UpdateCaret() {
  Math::Point top;
  Math::Point bottom;
  if (!HasLoadedDocument() || !parts_.tools->GetCaretLine(top, bottom)) {
    caret_.Hide();
    return;
  }
  caret_.SetPosition(top, bottom);
  const bool shown =
      tool_ == kEdit || tool_ == kHighlight || tool_ == kUnderline || tool_ == kStrikeOut || tool_ == kTypeText;
  if (shown && !caret_.IsActive())
    caret_.Show();
  else if (!shown)
    caret_.Hide();
}

void DocumentView::ClearSelection() {
  for (auto kind : {GUIAnnotationsManager::kText, GUIAnnotationsManager::kTextMarkup, GUIAnnotationsManager::kLink,
                    GUIAnnotationsManager::kStamp, GUIAnnotationsManager::kInk, GUIAnnotationsManager::kShape,
                    GUIAnnotationsManager::kCaret})
    Manager(kind).ClearTransformMarks();
  parts_.tools->ClearSelection();
  parts_.tools->DestroyTransformer();
  Manager(GUIAnnotationsManager::kLink).ClearPressedLink();
  caret_.Hide();
  if (!GetDocumentController()) return;
  for (int id : {CommandId::kMergeTextBlocks, CommandId::kSplitTextBlock, CommandId::kHeaderRetain,
                 CommandId::kCreateAllPagesHeader, CommandId::kCreateOddEvenPagesHeader, CommandId::kLinkObject})
    RefreshCommand(id);
  NotifyCommandGroup(CommandId::kEditGroup);
  NotifyCommandGroup(CommandId::kImagesGroup);
  RefreshCommand(CommandId::kFontGrow);
  RefreshCommand(CommandId::kFontShrink);
}

void DocumentView::OnSize(int, int) {
  SetSizeChanged(true);
  if (GetPageManager().IsInRelayout()) return;
  Relayout();
  UpdateCaret();
  // Full screen may be reached a moment after the bar was made: it keeps to the bottom of the view
  // until the user drags it elsewhere.
  PlaceFullscreenNavigation();
}

void DocumentView::OnInput(const Platform::Ui::InputEvent& event) {
  using Platform::Ui::InputKind;
  using Platform::Ui::MouseButton;
  const Math::IntegerPoint at = event.position;
  switch (event.kind) {
    case InputKind::KeyDown: OnKeyDown(event.virtualKey, event.modifiers); break;
    case InputKind::KeyUp: OnKeyUp(event.virtualKey, event.modifiers); break;
    case InputKind::Char:
      if (inputEnabled_ && HasLoadedDocument()) parts_.tools->Char(event.character);
      break;
    case InputKind::ButtonDown:
      Cursor::Instance().SetWindow(window_.get());
      if (event.button == MouseButton::Left) {
        leftDown_ = true;
        OnLButtonDown(event.modifiers, at);
      } else if (event.button == MouseButton::Right) {
        OnRButtonDown(event.modifiers, at);
      }
      break;
    case InputKind::ButtonUp:
      if (event.button == MouseButton::Left) {
        leftDown_ = false;
        OnLButtonUp(event.modifiers, at);
      }
      break;
    case InputKind::DoubleClick:
      if (event.button == MouseButton::Left) OnLButtonDblClk(event.modifiers, at);
      break;
    case InputKind::MouseMove:
      Cursor::Instance().SetWindow(window_.get());
      OnMouseMove(event.modifiers, leftDown_, at);
      break;
    case InputKind::Wheel: OnMouseWheel(event.modifiers, event.wheelNotches, at); break;
    case InputKind::HorizontalWheel: break;
  }
}

Math::Rectangle DocumentView::SheetRect(const Math::Rectangle& page) {
  const float left = std::min(page.left, page.right);
  const float right = std::max(page.left, page.right);
  const float top = std::min(page.top, page.bottom);
  const float bottom = std::max(page.top, page.bottom);
  return Math::Rectangle(std::floor(left), std::floor(top), std::ceil(right), std::ceil(bottom));
}

Math::Rectangle DocumentView::FrameRect(const Math::Rectangle& page) {
  const Math::Rectangle sheet = SheetRect(page);
  return Math::Rectangle(sheet.left - 0.5f, sheet.top - 0.5f, sheet.right + 0.5f, sheet.bottom + 0.5f);
}

}  // namespace View
