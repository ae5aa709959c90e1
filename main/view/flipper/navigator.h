#pragma once
// The thumbnail of the zoomed page in the page-flip view, with the part of the page the window
// shows framed in red; dragging the frame pans the zoomed page.
//
// The thumbnail is drawn from the page's own picture and kept until a rendering of the page
// finishes. That news comes on a renderer's thread: it only marks the thumbnail stale and
// invalidates the view; the next paint, on the GUI thread, draws it again.

#include <atomic>
#include <memory>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "main/view/flipper/flipper.h"
#include "main/view/pages/page_rendering_notification.h"

namespace Graphics {
class Bitmap;
class RenderTarget;
}  // namespace Graphics

namespace View {

class Navigator {
 public:
  static constexpr float kBox = 250.0f;

  Navigator(BaseDocumentView& view, int page, const Math::Point& position);
  ~Navigator();
  Navigator(const Navigator&) = delete;
  Navigator& operator=(const Navigator&) = delete;

  // Thumbnail pixels per view pixel at 100 %; 0 without the page.
  float GetScale() const;
  bool HitTestBox(const Math::Point& point) const;
  bool HitTestViewRect(const Math::Point& point) const;
  void OnMouseMove(const Math::Point& point);
  void BeginDrag(const Math::Point& point);
  void EndDrag(const Math::Point& point);
  // Any thread: the thumbnail is drawn again at the next paint.
  void OnThumbnailChanged();
  void Draw(Graphics::RenderTarget& target, const BookPages& pages);

  // The notification that a renderer calls around the page's renderings.
  std::shared_ptr<PageRenderingNotification> GetNotification() const { return notification_; }
  bool IsDragging() const { return dragging_; }
  bool IsHovering() const { return hover_; }
  int GetPage() const { return page_; }
  // The part of the page the zoomed view shows, in view pixels at 100 % from its top-left.
  const Math::Rectangle& GetViewRect() const { return viewRect_; }
  void SetViewRect(const Math::Rectangle& rect) { viewRect_ = rect; }
  bool HasThumbnail() const { return thumbnail_ != nullptr; }
  int ThumbnailBuilds() const { return builds_; }

 private:
  struct Stale;
  Math::Point PageSize() const;
  // The thumbnail's top-left corner in view pixels.
  Math::Point ThumbnailOrigin(float scale) const;

  BaseDocumentView& view_;
  int page_;
  Math::Point position_;
  bool dragging_ = false;
  bool hover_ = false;
  Math::Point last_;
  Math::Rectangle viewRect_;
  std::shared_ptr<Stale> stale_;
  std::shared_ptr<PageRenderingNotification> notification_;
  std::shared_ptr<Graphics::Bitmap> thumbnail_;
  int builds_ = 0;
};

}  // namespace View
