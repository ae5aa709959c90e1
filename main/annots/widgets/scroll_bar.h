#pragma once
// The vertical scroll bar a list box, an open drop-down list or a multiline text field draws
// inside itself on the page. It is no window: it lives in page space, turns with its widget
// about its rectangle's (left, top) corner, takes the pointer events its owner hands it first and tells the owner the
// new first line. The arrows sit at both ends, at most 12 units long; the thumb's share of the track is the share of
// the lines shown. A press on an arrow or the track repeats every 150 ms until the release (or until the thumb reaches
// the pointer, when the press becomes a drag). A bar with no lines, or with an empty rectangle, is neither drawn nor
// hit. GUI thread only.

#include <cstdint>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/timers/timer.h"
#include "common/timers/timer_event_handler.h"

namespace Graphics {
class RenderTarget;
}

namespace Annots {

class ScrollBar : public Common::TimerEventHandler {
 public:
  // What the bar asks of the widget it scrolls.
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual int GetLineCount() const = 0;
    // The line that comes first now.
    virtual void SetTopIndex(int index) = 0;
  };

  // Windows scroll codes.
  enum Code : int {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7
  };
  static constexpr unsigned kRepeatMs = 150;
  static constexpr float kMaxArrowLength = 12.0f;
  // What the pointer operations answer: not taken, or the pointing hand.
  static constexpr int kNotTaken = -1;
  static constexpr int kTaken = 7;

  explicit ScrollBar(Owner& owner);
  ScrollBar(const ScrollBar&) = delete;
  ScrollBar& operator=(const ScrollBar&) = delete;

  // `rect`: the bar as it is unturned, in page units, its top the smaller y; on the page it is
  // turned by `rotation` degrees (counter-clockwise) about its (left, top) corner.
  void SetRect(const Math::Rectangle& rect, float rotation);
  // Either order.
  void SetRange(int a, int b);
  // Clamped to the range; the owner is not told.
  void SetPosition(int position);
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const { return visible_; }
  int GetPosition() const { return position_; }
  int GetMinimum() const { return minimum_; }
  int GetMaximum() const { return maximum_; }
  bool IsDragging() const { return dragging_; }
  bool IsRepeating() const { return timer_.IsRunning(); }

  // Lengths along the bar in its own frame, from its lower edge (smaller y); all 0 when the bar
  // has no geometry.
  struct Geometry {
    float height = 0;
    float width = 0;
    float arrow = 0;
    float perLine = 0;
    float thumbLower = 0;
    float thumbUpper = 0;
  };
  Geometry Measure() const;

  // Page-space points; each answers kNotTaken or kTaken. A move drags only with a non-zero low
  // byte of `buttons` (the left button).
  int OnMouseDown(const Math::Point& point);
  int OnMouseMove(const Math::Point& point, unsigned buttons);
  int OnMouseUp(const Math::Point& point);
  // Applies one scroll code; the clamped result goes to the owner in every case.
  void Scroll(int code, int position);
  // On the page's transform (page units); nothing unless visible.
  void Draw(Graphics::RenderTarget& target) const;

  void OnTimer(Common::Timer& timer) override;

 private:
  // The turn into the bar's own frame; false when the bar has no geometry.
  bool Frame(Math::Matrix& toFrame, Math::Rectangle& turned) const;

  Owner& owner_;
  Math::Rectangle rect_;
  float rotation_ = 0;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  bool visible_ = false;
  bool dragging_ = false;
  // The last press in the bar's frame: across and along it from its lower edge.
  float pressAcross_ = 0;
  float pressOffset_ = 0;
  float dragOffset_ = 0;
  Common::Timer timer_;
};

}  // namespace Annots
