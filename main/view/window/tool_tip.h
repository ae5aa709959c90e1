#pragma once
// The document view's tip: a bold title over a text wrapped at 100 characters, shown after a
// delay and hidden after a time, at a point in the view. It shows only while the pointer stays
// in its hover rectangle: leaving the rectangle or pressing a button hides it. It never takes the
// pointer or the focus. GUI thread only.

#include <functional>
#include <memory>
#include <string>

#include "common/math/integer_polygon.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/timers/timer.h"
#include "common/timers/timer_event_handler.h"

namespace Platform::Ui {
class TipWindow;
}

namespace View {

// `text` with a line feed at every `length` characters: at the nearest space up to 5 % of the
// length before the place, else the first space up to 3 % after it, else at the place itself.
// A text shorter than `length` comes back unchanged.
std::wstring WrapTipText(const std::wstring& text, std::size_t length);

// Keeps left and top and limits the size to the largest hover rectangle.
Math::Rectangle ClampTipRect(const Math::Rectangle& rect);

class ToolTip : public Common::TimerEventHandler {
 public:
  static constexpr std::size_t kLineLength = 100;
  // The largest hover rectangle kept, in view pixels.
  static constexpr float kMaxHoverWidth = 640.0f;
  static constexpr float kMaxHoverHeight = 480.0f;

  // `cursor` answers the pointer's place in view coordinates, `toScreen` turns a view point into
  // a screen point.
  ToolTip(std::function<Math::Point()> cursor, std::function<Math::IntegerPoint(const Math::Point&)> toScreen);
  ~ToolTip() override;
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  void SetTexts(const std::wstring& title, const std::wstring& text);
  // Shows the texts at `point` (view coordinates) after `delay` ms (0: now) while the pointer
  // stays in `hover` (empty: anywhere), hidden again after `hideAfter` ms more (0: stays). False
  // without texts, while a show is pending or while the tip is shown.
  bool Show(const Math::Rectangle& hover, const Math::Point& point, unsigned delay, unsigned hideAfter);
  void Hide();
  bool IsVisible() const;
  bool IsPending() const { return pending_; }
  std::wstring GetTitle() const { return title_; }
  std::wstring GetText() const { return text_; }
  const Math::Rectangle& GetHoverRect() const { return hover_; }

  // The pointer moved to `point` (view coordinates): outside the hover rectangle the tip goes.
  void OnPointerMove(const Math::Point& point);
  void OnButtonPress() { Hide(); }

  void OnTimer(Common::Timer& timer) override;

  // The tip's window, for tests.
  Platform::Ui::TipWindow& Window() { return *window_; }

 private:
  bool InHover(const Math::Point& point) const;
  void ShowNow();

  std::function<Math::Point()> cursor_;
  std::function<Math::IntegerPoint(const Math::Point&)> toScreen_;
  std::unique_ptr<Platform::Ui::TipWindow> window_;
  std::wstring title_;
  std::wstring text_;
  Math::Rectangle hover_;
  Math::Point point_;
  bool pending_ = false;
  Common::Timer showTimer_;
  Common::Timer hideTimer_;
};

}  // namespace View
