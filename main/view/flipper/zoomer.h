#pragma once
// One page of the page-flip view zoomed past the book's fit: it covers the window at least, pans
// by hand drag or by the navigator's frame, and steps through the pages without the book.

#include <memory>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "main/view/flipper/flipper.h"
#include "main/view/flipper/navigator.h"

namespace Graphics {
class RenderTarget;
}

namespace View {

class Zoomer {
 public:
  Zoomer(BaseDocumentView& view, BookPages pages, int page);
  ~Zoomer();
  Zoomer(const Zoomer&) = delete;
  Zoomer& operator=(const Zoomer&) = delete;

  // The zoom at which the page covers the whole client area.
  float GetFitZoom() const;
  // The zoomed page in view pixels, moved by the pan.
  Math::Rectangle GetPageRect() const;
  // Keeps the zoom in its range and the page over the window; makes the navigator when missing.
  void Update();
  // Zooms about the mouse, so that the page point under it stays put.
  void SetZoom(float zoom);
  float GetZoom() const { return zoom_; }
  // 1-based; false for a page the document lacks.
  bool GoToPage(int page);
  bool PreviousPage();
  bool NextPage();
  void OnMouseMove(const Math::Point& point);
  void OnLButtonDown(const Math::Point& point);
  // Ends a drag of the page or of the navigator's frame.
  void OnLButtonUp(const Math::Point& point);
  void Draw(Graphics::RenderTarget& target);

  int GetPage() const { return page_; }
  bool IsDragging() const { return dragging_; }
  const Math::Point& GetPan() const { return pan_; }
  void SetPan(const Math::Point& pan) { pan_ = pan; }
  Navigator* GetNavigator() const { return navigator_.get(); }

 private:
  Math::Point PageSize() const;
  bool Show(int index);

  BaseDocumentView& view_;
  BookPages pages_;
  std::shared_ptr<PageRenderingNotification> notification_;
  int page_;
  float zoom_ = 100.0f;
  bool dragging_ = false;
  Math::Point last_;
  Math::Point pan_;
  std::shared_ptr<Navigator> navigator_;
};

}  // namespace View
