/*
 * Keeps a progress bar's range, position, colours and text, driven by numbered messages, and works
 * out the rectangles and text place its window paints. Visible changes end in Redraw, which just
 * invalidates; the window later calls onLayout, which reads the client area, measures the text and
 * hands back a picture. The position is written in SetPos alone, so it is held to the range in
 * force at that moment. In marquee mode a timer calls MarqueeStep, which moves the position by one
 * in a direction that the bars share.
 */
#include "main/controls/edits/text_progress_ctrl.h"

#include <algorithm>
#include <cstdio>

namespace Controls {

namespace {

// Shared by every bar of the process, as the marquee's bounce is.
int& Direction() {
  static int direction = 1;
  return direction;
}

// Swaps the red and blue bytes and drops the top one: 0x00112233 becomes 0x00332211. The swap is
// its own inverse, so it serves both directions between 0x00BBGGRR and 0x00RRGGBB.
std::uint32_t ToRgb(std::uint32_t bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); }

}  // namespace

CTextProgressCtrl::CTextProgressCtrl(Platform::Ui::TextProgressWindow* window, bool vertical)
    : window_(window), vertical_(vertical) {
  if (window_) {
    window_->onLayout = [this] {
      const Math::RECT client = window_->ClientRect();
      window_->SetPicture(Layout(client, [this](const std::wstring& text) { return window_->MeasureText(text); }));
    };
  }
}

CTextProgressCtrl::~CTextProgressCtrl() {
  timer_.reset();
  // The callback captures this, so it must go before the control does; the window therefore has to
  // outlive the control.
  if (window_) window_->onLayout = nullptr;
}

int CTextProgressCtrl::MarqueeDirection() { return Direction(); }
void CTextProgressCtrl::ResetMarqueeDirection() { Direction() = 1; }

void CTextProgressCtrl::SetWindowText(const std::wstring& text) {
  text_ = text;
  Redraw();
}

void CTextProgressCtrl::Redraw() {
  if (window_) window_->Invalidate();
}

int CTextProgressCtrl::Limit() const {
  if (!marquee_) return maximum_;
  // With maximum 100 and a block of 20 this is 12000.5 / 100, cut to 120: the position runs past
  // the maximum so that the block can slide out completely at the far end.
  return static_cast<int>(((marqueeSize_ + 100) * static_cast<double>(maximum_) + 0.5) / 100);
}

std::intptr_t CTextProgressCtrl::SetPos(std::intptr_t position) {
  const int previous = position_;
  // std::clamp requires an upper bound not below the lower one, hence the max: a range of 50 to 10
  // gives 50. Clamping comes before the cast to int, so a huge value stops at the limit instead of
  // wrapping.
  position_ = static_cast<int>(std::clamp<std::intptr_t>(position, minimum_, std::max(minimum_, Limit())));
  Redraw();
  return previous;
}

std::uint32_t CTextProgressCtrl::Resolve(std::uint32_t color,
                                         Platform::Ui::TextProgressWindow::SystemColor system) const {
  if (color != kDefaultColor) return color;
  if (!window_) return 0;
  return ToRgb(window_->GetSystemColor(system));  // back to 0x00BBGGRR, as the messages answer
}

std::intptr_t CTextProgressCtrl::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  using System = Platform::Ui::TextProgressWindow::SystemColor;
  // Answers the stored value, so an unset colour comes back as kDefaultColor and can be sent again
  // to restore it; the get messages answer the resolved colour instead.
  const auto swap = [this](std::uint32_t& field, std::intptr_t value) {
    const std::uint32_t previous = field;
    field = static_cast<std::uint32_t>(value);
    Redraw();
    return static_cast<std::intptr_t>(previous);
  };
  const auto range = [this](int low, int high) {
    // Packs the old range with the maximum in the high word and the minimum in the low one: 0 to
    // 100 gives 0x640000.
    const std::intptr_t previous = static_cast<std::intptr_t>(maximum_) * 65536 + (minimum_ & 0xFFFF);
    minimum_ = low;
    maximum_ = high;
    Redraw();
    return previous;
  };
  switch (message) {
    case PBM_SETRANGE: return range(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
    case PBM_SETRANGE32: return range(static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_SETPOS: return SetPos(static_cast<std::intptr_t>(wParam));
    case PBM_DELTAPOS: return SetPos(position_ + static_cast<std::intptr_t>(wParam));
    case PBM_SETSTEP: {
      const int previous = step_;
      step_ = static_cast<int>(wParam);
      return previous;
    }
    case PBM_STEPIT: {
      const int next = position_ + step_;
      // Stepping past an end wraps round and keeps the excess: in 0 to 100 with step 10, 95 goes
      // to 105 and lands on 5, while step -10 from 5 lands on 95.
      if (next < minimum_) return SetPos(maximum_ - (minimum_ - next));
      if (next > maximum_) return SetPos(minimum_ + (next - maximum_));
      return SetPos(next);
    }
    case PBM_GETRANGE: {
      if (auto* both = reinterpret_cast<int*>(lParam)) {
        both[0] = minimum_;
        both[1] = maximum_;
      }
      return wParam ? minimum_ : maximum_;
    }
    case PBM_GETPOS: return position_;
    case PBM_SETBARCOLOR: return swap(barColor_, lParam);
    case PBM_GETBARCOLOR: return Resolve(barColor_, System::Highlight);
    case CCM_SETBKCOLOR: return swap(backgroundColor_, lParam);
    case PBM_GETBKCOLOR: return Resolve(backgroundColor_, System::ButtonFace);
    case kSetTextColor: return swap(textColor_, lParam);
    case kGetTextColor: return Resolve(textColor_, System::WindowText);
    case kSetTextBarColor: return swap(textBarColor_, lParam);
    case kGetTextBarColor: return Resolve(textBarColor_, System::Window);
    case kShowPercent: {
      const bool previous = showPercent_;
      showPercent_ = wParam != 0;
      Redraw();
      return previous;
    }
    case kSetTextAlign: {
      const int previous = align_;
      align_ = static_cast<int>(wParam);
      Redraw();
      return previous;
    }
    case kSetMarqueeSize:
      marqueeSize_ = static_cast<int>(wParam);
      Redraw();
      return 0;
    case PBM_SETMARQUEE:
      // Both starting and stopping the marquee turn the percentage off; kShowPercent has to be
      // sent to get it back.
      showPercent_ = false;
      marquee_ = wParam != 0;
      if (marquee_) {
        if (!timer_) timer_ = std::make_unique<Common::Timer>(this);
        timer_->Start(static_cast<unsigned>(lParam));
      } else if (timer_) {
        timer_->Start(0);
      }
      Redraw();
      return static_cast<std::intptr_t>(wParam);
    default: return 0;
  }
}

std::wstring CTextProgressCtrl::ShownText() const {
  std::wstring text = text_;
  // An empty range has no percentage, and the test also keeps the division below from a zero
  // divisor.
  if (showPercent_ && maximum_ > minimum_) {
    const double fraction = static_cast<double>(position_ - minimum_) / (maximum_ - minimum_);
    wchar_t percent[16];
    // Adding 0.5 before the cut rounds to the nearest whole: 2 of 3 is 66.67 and shows as 67%.
    std::swprintf(percent, std::size(percent), L"%d%%", static_cast<int>(fraction * 100 + 0.5));
    text += percent;
  }
  return text;
}

Platform::Ui::TextProgressPicture CTextProgressCtrl::LayoutWith(const Math::RECT& client, const std::wstring& text,
                                                                int width, int height) const {
  Platform::Ui::TextProgressPicture picture;
  if (minimum_ >= maximum_) return picture;
  picture.empty = false;
  using System = Platform::Ui::TextProgressWindow::SystemColor;
  // Stored colours are 0x00BBGGRR while the picture takes the swapped order; a system colour is
  // swapped in Resolve and swapped back here.
  picture.textColor = ToRgb(Resolve(textColor_, System::WindowText));
  picture.overColor = ToRgb(Resolve(textBarColor_, System::Window));
  // Inside the flat edge.
  const int L = client.left + 1, T = client.top + 1, R = client.right - 1, B = client.bottom - 1;
  const double f = static_cast<double>(position_ - minimum_) / (maximum_ - minimum_);
  if (!vertical_) {
    // In a client 102 wide, L is 1 and R is 101, so position 50 of 0 to 100 ends the bar at 51.
    int end = L + static_cast<int>((R - L) * f);
    int start = L;
    if (marquee_) {
      // The position marks the block's leading end. With size 20 and end 51 the block starts at 51
      // - 20 = 31, leaving 1 to 31 before it and 51 to 101 after it; near the left edge the start
      // is cut to L.
      start = end - ((R - L) * marqueeSize_ + 50) / 100;
      if (start > L) {
        picture.before = {L, T, start, B};
      } else {
        start = L;
      }
      // The end is cut after the start was derived from it, so the block shrinks at the edge
      // instead of stopping there at full size.
      if (end >= R) end = R;
    }
    picture.bar = {start, T, end, B};
    if (end < R) picture.after = {end, T, R, B};
    picture.barLeft = start;
    picture.barRight = end;
  } else {
    // The vertical bar grows upward, so the filled part lies between top and B and a marquee block
    // trails below its top.
    int top = B - static_cast<int>((B - T) * f);
    int bottom = B;
    if (marquee_) {
      bottom = top + ((B - T) * marqueeSize_ + 50) / 100;
      if (bottom < B) {
        picture.before = {L, bottom, R, B};
      } else {
        bottom = B;
      }
      if (top <= T) top = T;
    }
    picture.bar = {L, top, R, bottom};
    if (top > T) picture.after = {L, T, R, top};
    // Stamped across the width, as for the horizontal bar.
    picture.barLeft = L;
    picture.barRight = R;
  }
  picture.text = text;
  if (text.empty()) return picture;
  if (!vertical_) {
    picture.textX = align_ == kLeft ? L + 2 : align_ == kRight ? R - width - 3 : L + (R - L - width) / 2;
    picture.textY = T + (B - T - height) / 2;
  } else {
    picture.vertical = true;
    // Vertical text starts at its lower end and runs upward, so the text's width is measured along
    // the bar's height and is added to T to find the start.
    picture.textY = align_ == kLeft ? B - 3 : align_ == kRight ? T + width + 2 : T + width + (B - T - width) / 2;
    picture.textX = L + (R - L - height) / 2;
  }
  return picture;
}

void CTextProgressCtrl::MarqueeStep() {
  const int p = position_;
  int& direction = Direction();
  // The upper end is tested first, so when the limit is not above the minimum the second test
  // turns the direction back to 1. As the direction is shared, one bar reaching its end turns the
  // others too.
  if (direction == 1 && p >= Limit()) direction = -1;
  if (direction == -1 && p <= minimum_) direction = 1;
  SetPos(p + direction);
}

void CTextProgressCtrl::OnTimer(Common::Timer&) { MarqueeStep(); }

}  // namespace Controls
