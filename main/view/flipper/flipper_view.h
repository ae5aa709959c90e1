#pragma once
// The page-flip view of a document view in layout 4: the book, the previous and next buttons
// beside it, and the animation that moves the turning leaf's corner on a 100 ms timer. The
// document view forwards its paint, size, zoom, navigation and mouse to it while the layout lasts.
//
// Animation modes: 0 idle; 1 the user drags a corner; 2 a corner peels after the hovering mouse;
// 3 the hint that lifts the first page's corner by itself; 4 a turn by button, key or page number;
// 5 the corner flies to where the turn ends. Zooming past the book's fit shows the page under the
// mouse alone (a Zoomer) until the zoom comes back to the book's. GUI thread only.

#include <functional>
#include <memory>

#include "common/math/point.h"
#include "common/timers/timer_event_handler.h"
#include "main/view/flipper/flip_button.h"
#include "main/view/flipper/flipper.h"
#include "main/view/flipper/zoomer.h"

namespace Common {
class Timer;
}

namespace Graphics {
class RenderTarget;
class SmartBitmap;
}  // namespace Graphics

namespace View {

class FlipperView : public Common::TimerEventHandler {
 public:
  enum Mode : int { kIdle = 0, kDrag = 1, kPeel = 2, kHint = 3, kTurn = 4, kFinish = 5 };
  // Cursor answers of the mouse operations; -1 leaves the event to the view's tool.
  enum CursorAnswer : int { kToTool = -1, kOpenHand = 5, kGrab = 6, kPointingHand = 7 };
  static constexpr unsigned kTickMs = 100;
  // The pictures of the previous button (normal, hover, pressed), then of the next one.
  static constexpr int kPreviousImages = 10344, kNextImages = 10347;

  struct Services {
    BookPages pages;
    // Loads picture `id` of the buttons; unset, the buttons are not drawn.
    std::function<void(int id, Graphics::SmartBitmap&)> loadImage;
    // The shown pages changed (0-based; -1 where no page lies).
    std::function<void(int left, int right)> shownPages;
  };

  FlipperView(BaseDocumentView& view, Services services);
  ~FlipperView() override;
  FlipperView(const FlipperView&) = delete;
  FlipperView& operator=(const FlipperView&) = delete;

  void Draw(Graphics::RenderTarget& target);
  // Fits the book into a client area.
  void OnSize(float width, float height);
  void Relayout();
  // Past the book's fit the page under the mouse opens zoomed; back at the fit, or below the
  // zoomed page's covering zoom on the way out, the book shows that page's spread.
  void SetZoom(float zoom);
  float GetZoom() const;
  bool IsZoomed() const { return zoomer_ != nullptr; }
  Zoomer* GetZoomer() const { return zoomer_.get(); }

  int OnMouseMove(float x, float y, bool buttonsOnly);
  int OnLButtonDown(float x, float y, bool buttonsOnly);
  int OnLButtonUp(float x, float y, bool buttonsOnly);

  bool PreviousPage();
  bool NextPage();
  // 1-based; a jump over several spreads is one turn whose leaf shows the target on its back.
  bool GoToPage(int page);
  // Opens the 1-based page's spread at once.
  bool ShowPage(int page);
  // The pages counted as shown, 0-based: a lifted corner already shows the page behind it.
  int GetLeftPage() const;
  int GetRightPage() const;
  int GetCurrentPage() const;

  void OnTimer(Common::Timer& timer) override;

  int GetMode() const { return mode_; }
  const Flipper& GetBook() const { return *book_; }
  Flipper& GetBook() { return *book_; }
  const FlipButton& GetPreviousButton() const { return previous_; }
  const FlipButton& GetNextButton() const { return next_; }
  const Math::Point& GetTarget() const { return target_; }
  bool IsAnimating() const { return timer_ != nullptr; }
  // A page is being turned: a corner dragged by the user, or a turn by button, key or page number.
  bool IsTurning() const { return mode_ == kDrag || mode_ == kTurn; }

 private:
  void StartAnimation(const Math::Point& from, const Math::Point& to, int mode, int step);
  void StopAnimation();
  void Release();
  void StartHint();
  void UpdateButtons();
  void DrawButtons(Graphics::RenderTarget& target);
  int TrackButtons(float x, float y);
  bool OnLeftHalf(const Math::Point& point) const;
  bool OnRightHalf(const Math::Point& point) const;
  bool LeftTurnable() const;
  bool RightTurnable() const;
  void NotifyShownPages();
  void EnterZoom(float zoom);
  void LeaveZoom();

  BaseDocumentView& view_;
  Services services_;
  std::shared_ptr<Flipper> book_;
  FlipButton previous_;
  FlipButton next_;
  bool pageSync_ = true;
  int hintTicks_ = 0;
  float zoom_ = 100.0f;
  Math::Point target_;
  std::unique_ptr<Common::Timer> timer_;
  int mode_ = kIdle;
  std::shared_ptr<Zoomer> zoomer_;
};

}  // namespace View
