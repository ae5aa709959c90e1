#pragma once
// A progress bar that draws its text itself: the window text and/or the percentage, in one colour
// over the filled part and another over the rest, split exactly at the bar's end; and a marquee
// mode in which a block bounces between the ends (its direction shared by every bar of the
// process). Driven by the progress bar messages, as the dialogs and panes that own it send them;
// painted by its platform window, which asks it for the layout. GUI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "common/math/win_rect.h"
#include "common/timers/timer.h"
#include "common/timers/timer_event_handler.h"
#include "platform/ui/text_progress_window.h"

namespace Controls {

class CTextProgressCtrl : public Common::TimerEventHandler {
 public:
  enum Message : unsigned {
    PBM_SETRANGE = 0x401,
    PBM_SETPOS = 0x402,
    PBM_DELTAPOS = 0x403,
    PBM_SETSTEP = 0x404,
    PBM_STEPIT = 0x405,
    PBM_SETRANGE32 = 0x406,
    PBM_GETRANGE = 0x407,
    PBM_GETPOS = 0x408,
    PBM_SETBARCOLOR = 0x409,
    PBM_SETMARQUEE = 0x40A,
    PBM_GETBKCOLOR = 0x40E,
    PBM_GETBARCOLOR = 0x40F,
    CCM_SETBKCOLOR = 0x2001,
    kSetTextColor = 0x466,
    kGetTextColor = 0x467,
    kSetTextBarColor = 0x468,
    kGetTextBarColor = 0x469,
    kShowPercent = 0x46A,
    kSetTextAlign = 0x46B,
    kSetMarqueeSize = 0x46C,
  };
  // A colour that stands for the desktop's.
  static constexpr std::uint32_t kDefaultColor = 0xFF000000;
  // Alignment of the text: left, centre, right (bottom, centre, top when vertical).
  enum Align { kLeft = 0, kCentre = 1, kRight = 2 };

  // Paints through `window` (not owned; may be null for a bar that is only driven).
  explicit CTextProgressCtrl(Platform::Ui::TextProgressWindow* window = nullptr, bool vertical = false);
  ~CTextProgressCtrl() override;
  CTextProgressCtrl(const CTextProgressCtrl&) = delete;
  CTextProgressCtrl& operator=(const CTextProgressCtrl&) = delete;

  // The progress bar messages; colours 0x00BBGGRR as the messages carry them.
  std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

  void SetWindowText(const std::wstring& text);
  const std::wstring& GetWindowText() const { return text_; }
  bool IsMarquee() const { return marquee_; }
  // The text painted: the window text, then the percentage when shown ("37%").
  std::wstring ShownText() const;
  // The picture of the bar in a client area, its text measured by `measure`.
  template <typename Measure>
  Platform::Ui::TextProgressPicture Layout(const Math::RECT& client, Measure measure) const {
    const std::wstring text = ShownText();
    const Math::RECT size = text.empty() ? Math::RECT{} : measure(text);
    return LayoutWith(client, text, size.right - size.left, size.bottom - size.top);
  }
  Platform::Ui::TextProgressPicture LayoutWith(const Math::RECT& client, const std::wstring& text, int width,
                                               int height) const;
  // One marquee step (a tick of the marquee timer).
  void MarqueeStep();
  void OnTimer(Common::Timer& timer) override;

  // The marquee's direction, shared by every bar: +1 or -1.
  static int MarqueeDirection();
  static void ResetMarqueeDirection();

 private:
  std::intptr_t SetPos(std::intptr_t position);
  // The largest position: the maximum, or beyond it by the block in marquee mode.
  int Limit() const;
  std::uint32_t Resolve(std::uint32_t color, Platform::Ui::TextProgressWindow::SystemColor system) const;
  void Redraw();

  Platform::Ui::TextProgressWindow* window_;
  bool vertical_;
  bool showPercent_ = true;
  std::uint32_t barColor_ = kDefaultColor, backgroundColor_ = kDefaultColor, textColor_ = kDefaultColor,
                textBarColor_ = kDefaultColor;
  int align_ = kCentre;
  int position_ = 0;
  // Before the first PBM_SETSTEP, the common control's 10.
  int step_ = 10;
  int minimum_ = 0, maximum_ = 100;
  int marqueeSize_ = 20;
  bool marquee_ = false;
  std::wstring text_;
  std::unique_ptr<Common::Timer> timer_;
};

}  // namespace Controls
