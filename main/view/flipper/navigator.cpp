#include "main/view/flipper/navigator.h"

#include <cmath>
#include <functional>

#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "graphics/stroke_parameters.h"
#include "main/view/pages/view_page.h"
#include "main/view/window/base_document_view.h"

namespace View {

// Shared with the notification, which a renderer may still hold after the navigator went.
struct Navigator::Stale {
  std::atomic<bool> stale{false};
  std::atomic<BaseDocumentView*> view{nullptr};
};

namespace {

class ThumbnailNotification : public PageRenderingNotification {
 public:
  explicit ThumbnailNotification(std::function<void()> changed) : changed_(std::move(changed)) {}
  void OnRenderStarted() override {}
  void OnRenderFinished() override { changed_(); }

 private:
  std::function<void()> changed_;
};

std::shared_ptr<Graphics::SolidBrush> Solid(std::uint32_t argb) {
  return std::shared_ptr<Graphics::SolidBrush>(new Graphics::SolidBrush(argb));
}

}  // namespace

Navigator::Navigator(BaseDocumentView& view, int page, const Math::Point& position)
    : view_(view), page_(page), position_(position), stale_(std::make_shared<Stale>()) {
  stale_->view = &view;
  notification_ = std::make_shared<ThumbnailNotification>([stale = stale_] {
    stale->stale = true;
    if (BaseDocumentView* view = stale->view) view->Invalidate();
  });
}

Navigator::~Navigator() { stale_->view = nullptr; }

Math::Point Navigator::PageSize() const { return BookPageSize(view_, page_); }

float Navigator::GetScale() const {
  const Math::Point size = PageSize();
  if (!(size.x > 0) || !(size.y > 0)) return 0;
  return std::min(std::trunc(kBox) / size.y, std::trunc(kBox) / size.x);
}

Math::Point Navigator::ThumbnailOrigin(float scale) const {
  const Math::Point size = PageSize();
  return Math::Point(position_.x + (kBox - size.x * scale) / 2, position_.y + (kBox - size.y * scale) / 2);
}

bool Navigator::HitTestBox(const Math::Point& p) const {
  const float f = GetScale();
  if (f == 0) return false;
  const Math::Point origin = ThumbnailOrigin(f), size = PageSize();
  return p.x >= origin.x && p.y >= origin.y && p.x <= origin.x + size.x * f && p.y <= origin.y + size.y * f;
}

bool Navigator::HitTestViewRect(const Math::Point& p) const {
  const float f = GetScale();
  if (f == 0) return false;
  const Math::Point origin = ThumbnailOrigin(f);
  return p.x >= origin.x + viewRect_.left * f && p.x <= origin.x + viewRect_.right * f &&
         p.y >= origin.y + viewRect_.top * f && p.y <= origin.y + viewRect_.bottom * f;
}

void Navigator::OnMouseMove(const Math::Point& p) {
  if (!dragging_) {
    const bool hover = HitTestViewRect(p);
    if (hover != hover_) view_.Invalidate();
    hover_ = hover;
    return;
  }
  const float f = GetScale();
  if (f == 0) return;
  const float dx = (p.x - last_.x) / f, dy = (p.y - last_.y) / f;
  viewRect_ = Math::Rectangle(viewRect_.left + dx, viewRect_.top + dy, viewRect_.right + dx, viewRect_.bottom + dy);
  last_ = p;
}

void Navigator::BeginDrag(const Math::Point& p) {
  dragging_ = true;
  last_ = p;
}

void Navigator::EndDrag(const Math::Point& p) {
  dragging_ = false;
  hover_ = HitTestViewRect(p);
}

void Navigator::OnThumbnailChanged() { notification_->OnRenderFinished(); }

void Navigator::Draw(Graphics::RenderTarget& target, const BookPages& pages) {
  const float f = GetScale();
  const auto page = pages.source && f > 0 ? pages.source->GetPage(page_) : nullptr;
  if (!page) return;
  const Math::Point size = PageSize();
  const float tw = size.x * f, th = size.y * f;
  if (!thumbnail_ || stale_->stale.exchange(false)) {
    const float rotation = static_cast<float>(view_.GetRotation());
    auto bitmap = std::make_shared<Graphics::Bitmap>(
        Graphics::Size<int>(std::max(1, static_cast<int>(tw)), std::max(1, static_cast<int>(th))),
        Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
    Graphics::BitmapRenderTarget drawn(bitmap, Graphics::RuntimeMode::Software);
    drawn.BeginPaint();
    drawn.Clear(0xFFFFFFFF);
    page->Render(drawn, f * 100, rotation, Math::Rectangle(0.0f, 0.0f, tw, th), Math::Point());
    drawn.EndPaint();
    thumbnail_ = bitmap;
    ++builds_;
  }
  const Math::Point origin = ThumbnailOrigin(f);
  const Graphics::StrokeParameters plain;
  target.PushState();
  target.TranslateTransform(origin.x, origin.y);
  target.FillRectangle(Graphics::Rect<float>(5, 5, tw + 5, th + 5), Solid(0x66333333));
  target.DrawBitmap(thumbnail_, 1.0f);
  target.StrokeRectangle(Graphics::Rect<float>(0, 0, tw, th), Solid(0xFF333333), 1.0f, plain);
  target.ScaleTransform(f, f);
  Graphics::Rect<float> frame(viewRect_.left, viewRect_.top, viewRect_.right, viewRect_.bottom);
  target.StrokeRectangle(frame, Solid(0xFFFF3333), 1 / f, plain);
  if (hover_) {
    for (const std::uint32_t ring : {0x99FF3333u, 0x33FF3333u}) {
      const float inset = 0.5f / f;
      frame = Graphics::Rect<float>(frame.left + inset, frame.top + inset, frame.right - inset, frame.bottom - inset);
      target.StrokeRectangle(frame, Solid(ring), 1 / f, plain);
    }
  }
  target.PopState();
}

}  // namespace View
