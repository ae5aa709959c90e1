#pragma once
// The blinking text caret of a document view: a one-pixel line between two points that inverts
// what lies under it, on for 500 ms and off for 500 ms while active. Each tick flips the phase
// and repaints the line's pixels; the view's paint draws the line in the phase it finds, so a
// repaint never restarts or loses the blink. GUI thread only.

#include "common/math/point.h"
#include "common/math/win_rect.h"
#include "common/timers/timer.h"
#include "common/timers/timer_event_handler.h"

namespace Graphics {
class RenderTarget;
}

namespace Platform::Ui {
class Window;
}

namespace View {

class CCaret_View : public Common::TimerEventHandler {
 public:
  static constexpr unsigned kBlink = 500;

  // `window` (not owned) is the window the caret is drawn on; null draws nothing.
  explicit CCaret_View(Platform::Ui::Window* window);
  ~CCaret_View() override;
  CCaret_View(const CCaret_View&) = delete;
  CCaret_View& operator=(const CCaret_View&) = delete;

  void SetWindow(Platform::Ui::Window* window) { window_ = window; }
  void Show();
  void Hide();
  // Nothing for the same two points; elsewhere the old line goes and the new one shows at once.
  void SetPosition(const Math::Point& top, const Math::Point& bottom);
  bool IsActive() const { return active_; }
  bool IsDrawn() const { return drawn_; }
  Math::Point GetTop() const { return top_; }
  Math::Point GetBottom() const { return bottom_; }
  void OnTimer(Common::Timer& timer) override;

  // Inverts the line's pixels when it is in its visible phase (called from the view's paint).
  void Draw(Graphics::RenderTarget& target) const;
  // The pixels the line covers, in client coordinates.
  Math::RECT LineRect() const;

 private:
  void Toggle();

  Common::Timer timer_;
  Platform::Ui::Window* window_;
  bool active_ = false;
  bool drawn_ = false;
  Math::Point top_;
  Math::Point bottom_;
};

}  // namespace View
