#pragma once
// What the view's paint uses of a page: asking the renderer for a picture, drawing the latest
// picture, and the live layers drawn over it at every paint. The program binds it to the core
// page and its renderer; tests use a fake renderer.

#include <memory>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "main/view/pages/page_rendering_notification.h"

namespace Graphics {
class RenderTarget;
}

namespace View {

class ViewPage {
 public:
  virtual ~ViewPage() = default;
  // Queues a rendering of `visible` (page-rectangle coordinates, origin at the page's top-left)
  // unless the page's picture for it is current; the renderer calls `notification` around it.
  virtual void RequestRender(Graphics::RenderTarget& target, float zoom, float rotation, const Math::Rectangle& visible,
                             std::shared_ptr<PageRenderingNotification> notification) = 0;
  // Draws the latest picture into `visible` (view coordinates) with the page's top-left at
  // `origin`, scaled when it was rendered at another zoom; nothing without a picture.
  virtual void Render(Graphics::RenderTarget& target, float zoom, float rotation, const Math::Rectangle& visible,
                      const Math::Point& origin) = 0;
  // The page's content and annotations are loaded.
  virtual bool IsLoaded() const = 0;
  virtual void DrawScreenAnnotations(Graphics::RenderTarget&, float /*zoom*/, float /*rotation*/,
                                     const Math::Matrix& /*pageToView*/) {}
  virtual void DrawHighlightsAndColontitles(Graphics::RenderTarget&, const Math::Rectangle& /*pageRect*/) {}
};

// The pages of the shown document, and its lock.
class ViewPageSource {
 public:
  virtual ~ViewPageSource() = default;
  // Null past the end or when the page cannot be made.
  virtual std::shared_ptr<ViewPage> GetPage(int index) = 0;
  // Takes the document lock only when it is free (the paint never waits for a worker).
  virtual bool TryLockDocument() { return true; }
  virtual void UnlockDocument() {}
};

}  // namespace View
