#include "main/panes/thumbnails/thumbnail_page_source.h"

#include <cmath>

#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/page/render/thumb_renderer.h"
#include "platform/ui/gui_thread.h"

namespace Panes {

namespace {

class ThumbnailPage : public View::ViewPage {
 public:
  ThumbnailPage(Core::Page& page, Core::ThumbRenderer* thumbnails) : page_(page), thumbnails_(thumbnails) {}

  void RequestRender(Graphics::RenderTarget& target, float zoom, float rotation, const Math::Rectangle& visible,
                     std::shared_ptr<View::PageRenderingNotification>) override {
    // A blank thumbnail prepared for this request may be in no queue (its drawing was cancelled):
    // the page would not prepare it again, so it is queued again (once, if it still waits).
    const Core::PageRendering prepared = page_.GetThumbnailRendering();
    if (prepared.blank && prepared.Covers(zoom, rotation, visible)) {
      if (thumbnails_) thumbnails_->Enqueue(page_);
      return;
    }
    page_.RequestThumbnail(target, zoom, rotation, visible);
  }
  void Render(Graphics::RenderTarget& target, float zoom, float rotation, const Math::Rectangle& visible,
              const Math::Point& origin) override {
    // Grid cells put pages at fractions of a pixel; a bitmap drawn there would blur.
    const float dx = std::round(origin.x) - origin.x;
    const float dy = std::round(origin.y) - origin.y;
    const Math::Rectangle moved(visible.left + dx, visible.top + dy, visible.right + dx, visible.bottom + dy);
    page_.DrawCachedThumbnail(target, zoom, rotation, moved, Math::Point(origin.x + dx, origin.y + dy));
  }
  bool IsLoaded() const override { return page_.IsLoaded(); }

 private:
  Core::Page& page_;
  Core::ThumbRenderer* thumbnails_;
};

}  // namespace

ThumbnailPageSource::ThumbnailPageSource(Core::Document& document, std::function<void()> drawn)
    : document_(document), drawn_(std::make_shared<std::function<void()>>(std::move(drawn))) {
  auto* thumbnails = dynamic_cast<Core::ThumbRenderer*>(document.GetThumbRenderer());
  if (!thumbnails) return;
  std::weak_ptr<std::function<void()>> weak = drawn_;
  connection_ = thumbnails->Connect([weak] {
    // On the thumbnail thread: the view is told on its own thread, if it is still there.
    Platform::Ui::GuiThread::Post([weak] {
      if (const auto drawn = weak.lock(); drawn && *drawn) (*drawn)();
    });
  });
}

ThumbnailPageSource::~ThumbnailPageSource() = default;

std::shared_ptr<View::ViewPage> ThumbnailPageSource::GetPage(int index) {
  if (index < 0 || index >= document_.GetPageCount()) return nullptr;
  auto* page = dynamic_cast<Core::Page*>(document_.GetPage(index));
  return page ? std::make_shared<ThumbnailPage>(*page, dynamic_cast<Core::ThumbRenderer*>(document_.GetThumbRenderer()))
              : nullptr;
}

}  // namespace Panes
