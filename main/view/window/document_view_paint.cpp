// The paint of the document view and the placement of its sheets.

#include <algorithm>
#include <memory>

#include "graphics/solid_brush.h"
#include "graphics/window_render_target.h"
#include "main/controls/edits/paint_surface_window.h"
#include "main/view/flipper/flipper_view.h"
#include "main/view/layout/page_info.h"
#include "main/view/pages/page_rendering_callback.h"
#include "main/view/window/document_view.h"

namespace View {

namespace {

Graphics::Rect<float> ToRect(const Math::Rectangle& r) {
  return Graphics::Rect<float>(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                               std::max(r.top, r.bottom));
}

std::shared_ptr<Graphics::SolidBrush> Brush(std::uint32_t argb) {
  return std::shared_ptr<Graphics::SolidBrush>(new Graphics::SolidBrush(argb));
}

// The visible part moved so that the page rectangle's top-left corner is the origin.
Math::Rectangle RelativeToPage(const PageInfo& info) {
  const Math::Rectangle page = info.GetPageRect();
  const Math::Rectangle visible = info.GetRect();
  const float x = std::min(page.left, page.right);
  const float y = std::min(page.top, page.bottom);
  return Math::Rectangle(visible.left - x, visible.top - y, visible.right - x, visible.bottom - y);
}

}  // namespace

void DocumentView::OnPaint(Platform::Ui::PaintSurface&, const Math::RECT&) {
  if (painting_) return;
  painting_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{painting_};
  if (!renderTarget_)
    renderTarget_ = std::make_shared<Graphics::WindowRenderTarget>(surfaceWindow_, Graphics::RuntimeMode::Hardware);
  Graphics::RenderTarget& target = *renderTarget_;
  target.BeginPaint();
  target.SetTransform(Graphics::Matrix(1, 0, 0, 1, 0, 0));
  target.Clear(flipper_ ? kFlipperBackground : kBackground);
  if (flipper_ && HasLoadedDocument()) {
    // As the pages: never waiting for a worker that holds the document.
    if (parts_.pages->TryLockDocument()) {
      flipper_->Draw(target);
      parts_.pages->UnlockDocument();
    }
  } else if (HasLoadedDocument()) {
    PaintPages(target);
  }
  if (parts_.tools->HasSelection()) parts_.tools->DrawSelection(target);
  if (HasRulers()) {
    if (const auto current = GetPageManager().GetVisiblePage(FindCurrentPage() - 1)) {
      parts_.rulers->Update(GetClientSize(), current->GetPageRect(), current->GetRect(), GetZoom());
      parts_.rulers->Draw(target);
    }
  }
  // The caret is drawn in the blink phase it is in; the paint neither restarts nor hides it.
  caret_.Draw(target);
  target.EndPaint();
}

void DocumentView::Paint() {
  Invalidate();
  window_->UpdateNow();
}

void DocumentView::PaintSnapshot(Graphics::RenderTarget& target, const Math::Rectangle& band) {
  // What the pages show inside the band, with the band's top-left at the target's origin, on
  // white: no sheets' frames, no gaps' colour, no selection.
  const Graphics::Matrix saved = target.GetTransform();
  target.TranslateTransform(-band.left, -band.top);
  PageManager& manager = GetPageManager();
  ViewPageSource& pages = *parts_.pages;
  if (pages.TryLockDocument()) {
    struct Unlock {
      ViewPageSource& pages;
      ~Unlock() { pages.UnlockDocument(); }
    } unlock{pages};
    const float zoom = GetZoom();
    const float rotation = static_cast<float>(GetRotation());
    for (auto info = manager.FirstVisiblePage(); info; info = manager.NextVisiblePage()) {
      const Math::Rectangle shown = info->GetRect();
      if (std::max(std::min(shown.left, shown.right), band.left) >=
              std::min(std::max(shown.left, shown.right), band.right) ||
          std::max(std::min(shown.top, shown.bottom), band.top) >=
              std::min(std::max(shown.top, shown.bottom), band.bottom))
        continue;
      const auto page = pages.GetPage(info->GetPageIndex());
      if (!page) continue;
      const Math::Rectangle rect = info->GetPageRect();
      const Math::Point origin(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom));
      page->Render(target, zoom, rotation, info->GetRect(), origin);
      if (page->IsLoaded()) {
        Math::Matrix matrix;
        if (PageToViewMatrix(*info, true, matrix)) page->DrawScreenAnnotations(target, zoom, rotation, matrix);
        page->DrawHighlightsAndColontitles(target, rect);
      }
    }
  }
  Manager(GUIAnnotationsManager::kWidget).Draw(target, *this);
  if (!commentsHidden_) {
    for (auto kind : {GUIAnnotationsManager::kLink, GUIAnnotationsManager::kText, GUIAnnotationsManager::kTextMarkup,
                      GUIAnnotationsManager::kStamp, GUIAnnotationsManager::kInk, GUIAnnotationsManager::kShape,
                      GUIAnnotationsManager::kCaret})
      Manager(kind).Draw(target, *this);
  }
  target.SetTransform(saved);
}

void DocumentView::PaintPages(Graphics::RenderTarget& target) {
  PageManager& manager = GetPageManager();
  const auto white = Brush(kSheet);
  const auto frame = Brush(kFrame);
  Graphics::StrokeParameters hairline;
  hairline.miterLimit = 10.0f;
  // The paint never waits for a worker that holds the document: the last placement is shown as
  // plain sheets until the lock is free.
  ViewPageSource& pages = *parts_.pages;
  if (!pages.TryLockDocument()) {
    for (auto info = manager.FirstVisiblePage(); info; info = manager.NextVisiblePage()) {
      target.FillRectangle(ToRect(SheetRect(info->GetRect())), white);
      target.StrokeRectangle(ToRect(FrameRect(info->GetPageRect())), frame, 0.0f, hairline);
    }
    return;
  }
  struct Unlock {
    ViewPageSource& pages;
    ~Unlock() { pages.UnlockDocument(); }
  } unlock{pages};

  const float zoom = GetZoom();
  const float rotation = static_cast<float>(GetRotation());
  while (const auto info = manager.GetRenderCursorPage()) {
    manager.MarkRenderPending();
    if (auto page = pages.GetPage(info->GetPageIndex()))
      page->RequestRender(target, zoom, rotation, RelativeToPage(*info), renderCallback_);
    manager.AdvanceRenderCursor();
  }

  for (auto info = manager.FirstVisiblePage(); info; info = manager.NextVisiblePage()) {
    const auto page = pages.GetPage(info->GetPageIndex());
    if (!page) continue;
    const Math::Rectangle rect = info->GetPageRect();
    target.FillRectangle(ToRect(SheetRect(info->GetRect())), white);
    target.StrokeRectangle(ToRect(FrameRect(rect)), frame, 0.0f, hairline);
    const Math::Point origin(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom));
    page->Render(target, zoom, rotation, info->GetRect(), origin);
    if (page->IsLoaded()) {
      Math::Matrix matrix;
      if (PageToViewMatrix(*info, true, matrix)) page->DrawScreenAnnotations(target, zoom, rotation, matrix);
      page->DrawHighlightsAndColontitles(target, rect);
    }
  }

  parts_.tools->DrawTextSelection(target);
  // Form fields stay visible when comments are hidden.
  Manager(GUIAnnotationsManager::kWidget).Draw(target, *this);
  if (!commentsHidden_) {
    for (auto kind : {GUIAnnotationsManager::kLink, GUIAnnotationsManager::kText, GUIAnnotationsManager::kTextMarkup,
                      GUIAnnotationsManager::kStamp, GUIAnnotationsManager::kInk, GUIAnnotationsManager::kShape,
                      GUIAnnotationsManager::kCaret})
      Manager(kind).Draw(target, *this);
  }
  if (tool_ == kTabOrder) parts_.tools->DrawTabOrder(target);

  ViewTools& tools = *parts_.tools;
  for (auto info = manager.FirstVisiblePage(); info; info = manager.NextVisiblePage()) {
    const int index = info->GetPageIndex();
    if (!pages.GetPage(index)) continue;
    tools.DrawHeaderFooterEdit(target, index);
    if (tools.HasTransformer() && tools.GetTransformerPage() == index && tool_ != kHand && tool_ != kSelectText) {
      tools.RefreshTransformer();
      tools.DrawTransformer(target);
    }
    tools.DrawClipping(target, index);
  }
}

}  // namespace View
