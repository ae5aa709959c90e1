#include "main/view/pages/pages_preview.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/fonts/system/glyph_text.h"
#include "core/fonts/system/interface_face_provider.h"
#include "graphics/solid_brush.h"
#include "graphics/window_render_target.h"
#include "main/command/command_ids.h"
#include "main/controls/edits/paint_surface_window.h"
#include "main/dialogs/skin/ui_font_provider.h"
#include "main/view/layout/multiply_state.h"
#include "main/view/layout/page_info.h"
#include "main/view/pages/page_rendering_callback.h"
#include "main/view/pages/view_page.h"

namespace View {

namespace {

constexpr std::uint32_t kBackground = 0xFFFAFAFA;
constexpr std::uint32_t kSheet = 0xFFFFFFFF;
constexpr std::uint32_t kFrame = 0xFF666666;
constexpr std::uint32_t kNumberInk = 0xFF333333;
// The current page's cell, in the selection blue of the lists.
constexpr std::uint32_t kCurrentCell = 0xFFCCE4F7;
constexpr float kNumberSize = 12.0f;

Graphics::Rect<float> ToRect(const Math::Rectangle& r) {
  return Graphics::Rect<float>(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                               std::max(r.top, r.bottom));
}

std::shared_ptr<Graphics::SolidBrush> Brush(std::uint32_t argb) {
  return std::shared_ptr<Graphics::SolidBrush>(new Graphics::SolidBrush(argb));
}

// The layout's codes are the scroll-bar codes plus one.
int ToLayoutScrollCode(int code) { return code + 1; }

}  // namespace

const std::vector<PagesPreview::PageCommand>& PagesPreview::PageCommands() {
  static const std::vector<PageCommand> commands = {
      {CommandId::kMovePage, CommandId::kMovePage, nullptr, false},
      {CommandId::kInsertPage, 0, "IDS_PAGE_INSERT", false},
      {CommandId::kExtractPages, 0, "IDS_PAGE_EXTRACT", false},
      {CommandId::kDeletePage, 0, "IDS_PAGE_DELETE", false},
      {CommandId::kRotatePage, 0, "IDS_PAGE_ROTATE", false},
      {CommandId::kPageBackground, CommandId::kPageBackground, nullptr, false},
      {CommandId::kPageNumber, CommandId::kPageNumber, nullptr, true},
      {CommandId::kPageSizeSetup, CommandId::kPageSizeSetup, nullptr, false},
      {CommandId::kPageMarginSetup, CommandId::kPageMarginSetup, nullptr, false},
      {CommandId::kRecognizePageRange, 0, "IDS_USE_OCR_FOR_CONVERTER", true},
  };
  return commands;
}

PagesPreview::PagesPreview(std::weak_ptr<ViewDocumentController> controller, Services services,
                           std::shared_ptr<ViewPageSource> thumbnails)
    : BaseDocumentView(std::move(controller), PageManager::kNone, PageManager::kMultiple),
      services_(std::move(services)),
      thumbnails_(std::move(thumbnails)) {
  StoreZoom(100.0f);
  SetRulersShown(false);
}

PagesPreview::~PagesPreview() {
  if (renderCallback_) renderCallback_->Detach();
  if (surfaceWindow_) surfaceWindow_->Close();
  window_.reset();
}

Platform::Ui::ScrollViewWindow& PagesPreview::Window() {
  if (!window_) {
    window_ = std::make_unique<Platform::Ui::ScrollViewWindow>(*this);
    surfaceWindow_ = std::make_shared<PaintSurfaceWindow>(*window_);
    renderCallback_ = std::make_shared<PageRenderingCallback>(this);
  }
  return *window_;
}

void PagesPreview::Invalidate() {
  if (window_) window_->Invalidate();
}

void PagesPreview::SetScrollPosition(int bar, int position) {
  if (!window_) return;
  const auto which = bar == kVertical ? Platform::Ui::ScrollBar::Vertical : Platform::Ui::ScrollBar::Horizontal;
  Platform::Ui::ScrollInfo info = window_->GetScrollInfo(which);
  info.position = position;
  window_->SetScrollInfo(which, info);
}

void PagesPreview::SetScrollRanges(const Math::Point& extent) {
  extent_ = extent;
  if (!window_) return;
  const Platform::Ui::ScrollInfo vertical{0, static_cast<int>(extent.y) - 1, static_cast<int>(client_.y),
                                          GetPageManager().GetLayoutState().GetScrollY()};
  window_->SetScrollInfo(Platform::Ui::ScrollBar::Vertical, vertical);
  const Platform::Ui::ScrollInfo horizontal{0, static_cast<int>(extent.x) - 1, static_cast<int>(client_.x),
                                            GetPageManager().GetLayoutState().GetScrollX()};
  window_->SetScrollInfo(Platform::Ui::ScrollBar::Horizontal, horizontal);
}

bool PagesPreview::OnMouseWheel(int delta, bool control) {
  if (delta == 0) return false;
  if (control) {
    const float old = GetZoom();
    const float zoom =
        std::clamp(old + (delta > 0 ? kWheelZoomStep : -kWheelZoomStep), kMinPreviewZoom, kMaxPreviewZoom);
    GetPageManager().OnZoomChanged(zoom, old);
    StoreZoom(zoom);
    Relayout();
  } else {
    OnVerticalScroll(delta < 0 ? Platform::Ui::ScrollCode::PageDown : Platform::Ui::ScrollCode::PageUp, 0);
  }
  return true;
}

void PagesPreview::OnVerticalScroll(int code, int trackPosition) {
  namespace Code = Platform::Ui::ScrollCode;
  LayoutState& state = GetPageManager().GetLayoutState();
  const float p = static_cast<float>(state.GetScrollY());
  const float line = GetZoom() / 25.0f;
  const float page = GetClientSize().y;
  float position = p;
  switch (code) {
    case Code::LineUp: position = p - line; break;
    case Code::LineDown: position = p + line; break;
    case Code::PageUp: position = p - page; break;
    case Code::PageDown: position = p + page; break;
    case Code::ThumbTrack: position = static_cast<float>(trackPosition); break;
    case Code::Top: position = 0; break;
    case Code::Bottom: position = extent_.y; break;
    default: return;
  }
  if (!GetPageManager().ValidateVerticalPosition(position)) return;
  const float top = std::max(extent_.y - GetClientSize().y, 0.0f);
  const int target = static_cast<int>(std::clamp(position, 0.0f, top));
  if (target == static_cast<int>(p)) return;
  GetPageManager().VerticalScroll(static_cast<int>(p), target, ToLayoutScrollCode(code));
  Relayout();
}

void PagesPreview::OnHorizontalScroll(int code, int trackPosition) {
  namespace Code = Platform::Ui::ScrollCode;
  const int x = GetPageManager().GetLayoutState().GetScrollX();
  const int line = static_cast<int>(GetZoom() / 25.0f);
  const int page = static_cast<int>(GetClientSize().x);
  int position = x;
  switch (code) {
    case Code::LineUp: position = x - line; break;
    case Code::LineDown: position = x + line; break;
    case Code::PageUp: position = x - page; break;
    case Code::PageDown: position = x + page; break;
    case Code::ThumbTrack: position = trackPosition; break;
    case Code::Top: position = 0; break;
    case Code::Bottom: position = static_cast<int>(extent_.x); break;
    default: return;
  }
  if (GetPageManager().SetHorizontalPosition(position)) Relayout();
}

int PagesPreview::PageAt(const Math::Point& point) {
  int found = -1;
  PageManager& manager = GetPageManager();
  for (auto info = manager.FirstVisiblePage(); info; info = manager.NextVisiblePage()) {
    const Math::Rectangle rect = info->GetPageRect();
    if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom)
      found = info->GetPageIndex();
  }
  return found;
}

void PagesPreview::OnLeftButtonDown(const Math::Point& point) {
  const int index = PageAt(point);
  if (index >= 0 && services_.runCommand) services_.runCommand(CommandId::kGoToPage, Command::Params<int>(index + 1));
}

Platform::Ui::Menu PagesPreview::BuildPageMenu() const {
  Platform::Ui::Menu menu;
  for (const PageCommand& item : PageCommands()) {
    std::wstring caption;
    if (item.key) {
      caption =
          services_.keyText ? services_.keyText(item.key) : std::wstring(item.key, item.key + std::strlen(item.key));
    } else if (services_.text) {
      caption = services_.text(item.textId);
    }
    if (item.beginsGroup) menu.AppendSeparator();
    menu.Append(item.command, caption);
  }
  return menu;
}

int PagesPreview::OnRightButtonDown(const Math::Point& point) {
  if (services_.hiddenMode) return 0;
  const int index = PageAt(point);
  if (index < 0 || !services_.popupMenu) return 0;
  int x = static_cast<int>(point.x);
  int y = static_cast<int>(point.y);
  if (services_.toScreen) services_.toScreen(x, y);
  const int chosen = services_.popupMenu(BuildPageMenu(), x, y);
  if (chosen != 0 && services_.runCommand) services_.runCommand(chosen, Command::Params<int>(index));
  return chosen;
}

void PagesPreview::OnPaint(Platform::Ui::PaintSurface&, const Math::RECT&) {
  if (!surfaceWindow_) return;
  if (!renderTarget_)
    renderTarget_ = std::make_shared<Graphics::WindowRenderTarget>(surfaceWindow_, Graphics::RuntimeMode::Hardware);
  Graphics::RenderTarget& target = *renderTarget_;
  target.BeginPaint();
  target.SetTransform(Graphics::Matrix(1, 0, 0, 1, 0, 0));
  target.Clear(kBackground);
  ViewDocument* document = GetDocument();
  if (document && document->IsLoaded() && thumbnails_ && thumbnails_->TryLockDocument()) {
    PaintThumbnails(target, *document);
    thumbnails_->UnlockDocument();
  }
  target.EndPaint();
}

void PagesPreview::PaintThumbnails(Graphics::RenderTarget& target, ViewDocument& document) {
  PageManager& manager = GetPageManager();
  const float rotation = static_cast<float>(GetRotation());
  // The zoom at which a page's picture fills its thumbnail.
  const auto zoomOf = [&](const PageInfo& info) {
    const Math::Rectangle rect = info.GetPageRect();
    const float width = document.GetPageSize(info.GetPageIndex()).x;
    return width > 0 ? 100.0f * (rect.right - rect.left) / width : 0.0f;
  };
  while (const auto info = manager.GetRenderCursorPage()) {
    manager.MarkRenderPending();
    if (document.HasPage(info->GetPageIndex())) {
      if (auto page = thumbnails_->GetPage(info->GetPageIndex())) {
        const Math::Rectangle rect = info->GetPageRect();
        const Math::Rectangle whole(0.0f, 0.0f, rect.right - rect.left, rect.bottom - rect.top);
        page->RequestRender(target, zoomOf(*info), rotation, whole, renderCallback_);
      }
    }
    manager.AdvanceRenderCursor();
  }
  const auto white = Brush(kSheet);
  const auto frame = Brush(kFrame);
  const auto marked = Brush(kCurrentCell);
  Graphics::StrokeParameters hairline;
  hairline.miterLimit = 10.0f;
  const int current = services_.currentPage ? services_.currentPage() : 0;
  for (auto info = manager.FirstVisiblePage(); info; info = manager.NextVisiblePage()) {
    if (!document.HasPage(info->GetPageIndex())) continue;
    const auto page = thumbnails_->GetPage(info->GetPageIndex());
    if (!page) continue;
    const Math::Rectangle rect = info->GetPageRect();
    // The layout centres the page in a square area; the number's band lies below that square.
    const float side = std::max(std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top));
    const float middleX = (rect.left + rect.right) / 2;
    const float middleY = (rect.top + rect.bottom) / 2;
    const Math::Rectangle area(middleX - side / 2, middleY - side / 2, middleX + side / 2, middleY + side / 2);
    if (info->GetPageIndex() + 1 == current) {
      constexpr float kMargin = View::MultiplyState::kInsetSide / 2.0f;
      target.FillRectangle(
          ToRect(Math::Rectangle(area.left - kMargin, area.top - View::MultiplyState::kInsetTop, area.right + kMargin,
                                 area.bottom + View::MultiplyState::kInsetBottom)),
          marked);
    }
    PaintPageNumber(target, area, info->GetPageIndex() + 1);
    target.FillRectangle(ToRect(rect), white);
    page->Render(target, zoomOf(*info), rotation, info->GetRect(), Math::Point(rect.left, rect.top));
    // The frame goes over the picture: a picture whose size rounds up reaches the frame's column.
    target.StrokeRectangle(ToRect(Math::Rectangle(rect.left - 1, rect.top - 1, rect.right, rect.bottom)), frame, 0.0f,
                           hairline);
  }
}

void PagesPreview::PaintPageNumber(Graphics::RenderTarget& target, const Math::Rectangle& area, int number) {
  if (!numberFace_) {
    numberFace_ =
        Core::InterfaceFaceProvider::Instance().GetFaceOrDefault(Dialogs::UIFontProvider::GetCurrentFaceName());
    if (!numberFace_) return;
  }
  const std::wstring text = std::to_wstring(number);
  const Graphics::Matrix saved = target.GetTransform();
  target.SetTransform(Graphics::Matrix(1, 0, 0, 1, 0, 0));
  const Graphics::Rect<float> ink = Core::MeasureGlyphText(target, numberFace_, kNumberSize, text);
  // Centred on the area's middle and on the band's, whatever the face's own side bearings.
  const float x = (area.left + area.right) / 2 - (ink.left + ink.right) / 2;
  const float y = area.bottom + View::MultiplyState::kInsetBottom / 2.0f - (ink.top + ink.bottom) / 2;
  target.TranslateTransform(std::round(x), std::round(y));
  Core::DrawGlyphText(target, Brush(kNumberInk), numberFace_, kNumberSize, text);
  target.SetTransform(saved);
}

void PagesPreview::OnInput(const Platform::Ui::InputEvent& event) {
  const Math::Point point(static_cast<float>(event.position.x), static_cast<float>(event.position.y));
  switch (event.kind) {
    case Platform::Ui::InputKind::Wheel:
      OnMouseWheel(event.wheelNotches * kWheelNotch, (event.modifiers & Platform::Ui::Modifier::Control) != 0);
      break;
    case Platform::Ui::InputKind::ButtonDown:
      if (event.button == Platform::Ui::MouseButton::Left) OnLeftButtonDown(point);
      if (event.button == Platform::Ui::MouseButton::Right) OnRightButtonDown(point);
      break;
    default: break;
  }
}

void PagesPreview::OnScroll(Platform::Ui::ScrollBar bar, int code, int position) {
  if (bar == Platform::Ui::ScrollBar::Vertical) {
    OnVerticalScroll(code, position);
  } else {
    OnHorizontalScroll(code, position);
  }
}

void PagesPreview::OnSize(int width, int height) {
  client_ = Math::Point(static_cast<float>(width), static_cast<float>(height));
  SetSizeChanged(true);
  // A new size re-lays out; the same size only repaints.
  SetReferenceSize(client_);
}

}  // namespace View
