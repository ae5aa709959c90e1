#include "main/controls/edits/rtf_tip_window.h"

#include <atomic>
#include <string>

#include "main/controls/edits/rtf_reader.h"
#include "platform/timer_service.h"
#include "platform/ui/tip_window.h"

namespace Controls {

namespace {

// Timer ids of their own, well away from the small numbers windows use.
int NextTimerId() {
  static std::atomic<int> next{0x52540000};
  return next++;
}

// RTF is 8-bit: characters beyond a byte are written as \u escapes by whoever builds it.
std::string ToBytes(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const wchar_t c : text) bytes += static_cast<unsigned>(c) < 256 ? static_cast<char>(c) : '?';
  return bytes;
}

}  // namespace

RtfTipWindow::RtfTipWindow() : tip_(std::make_shared<Platform::Ui::TipWindow>()), timerId_(NextTimerId()) {}

RtfTipWindow::~RtfTipWindow() {
  if (const auto timers = Platform::TimerService::Current()) timers->Kill(timerId_);
}

void RtfTipWindow::SetRtfText(const std::wstring& text) {
  text_ = text;
  rtfMode_ = !ReadRtf(ToBytes(text)).empty();
}

void RtfTipWindow::ShowAtPoint(Math::IntegerPoint screenPoint, unsigned hideAfterMs) {
  if (rtfMode_) {
    tip_->ShowRichAt(ReadRtf(ToBytes(text_)), screenPoint);
  } else {
    tip_->ShowAt(text_, screenPoint);
  }
  const auto timers = Platform::TimerService::Current();
  if (!timers) return;
  timers->Kill(timerId_);
  if (hideAfterMs == 0) return;
  const std::weak_ptr<Platform::Ui::TipWindow> weak = tip_;
  const int id = timerId_;
  timers->Set(id, hideAfterMs, [weak, id](int) {
    if (const auto tip = weak.lock()) tip->Hide();
    if (const auto current = Platform::TimerService::Current()) current->Kill(id);
  });
}

void RtfTipWindow::Hide() {
  tip_->Hide();
  if (const auto timers = Platform::TimerService::Current()) timers->Kill(timerId_);
}

bool RtfTipWindow::IsVisible() const { return tip_->IsVisible(); }

}  // namespace Controls
