#pragma once
// The tip of tree rows: rich text read from RTF and shown by the platform's tip window, or, when
// the text yields no character as RTF, the text itself as plain text. A shown tip hides again
// after the time given. GUI thread only.

#include <memory>
#include <string>

#include "common/math/integer_polygon.h"

namespace Platform::Ui {
class TipWindow;
}

namespace Controls {

class RtfTipWindow {
 public:
  RtfTipWindow();
  ~RtfTipWindow();
  RtfTipWindow(const RtfTipWindow&) = delete;
  RtfTipWindow& operator=(const RtfTipWindow&) = delete;

  void SetRtfText(const std::wstring& text);
  // Whether the last text was read as rich text.
  bool IsRtfMode() const { return rtfMode_; }
  // Shows the text with its top-left corner at the screen point, kept on the screen; hidden again
  // after `hideAfterMs` (0: stays until hidden).
  void ShowAtPoint(Math::IntegerPoint screenPoint, unsigned hideAfterMs);
  void Hide();
  bool IsVisible() const;
  Platform::Ui::TipWindow& Window() { return *tip_; }

 private:
  // Shared so that a late tick of the hide timer finds it gone instead of freed.
  std::shared_ptr<Platform::Ui::TipWindow> tip_;
  std::wstring text_;
  bool rtfMode_ = false;
  const int timerId_;
};

}  // namespace Controls
