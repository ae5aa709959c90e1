#pragma once
// A colour drop-down (text, highlight, underline, strike-out colour) that shows the current
// colour as a strip under its icon. Its clone is a plain popup without the strip.

#include <cstdint>
#include <memory>

#include "main/command/controls/xtp_action_popup.h"

namespace Command {

class ColorPopupButton : public XTPActionPopup {
 public:
  // The strip's rectangle relative to the control's top-left corner.
  static constexpr int kStripLeft = 5, kStripTop = 15, kStripRight = 17, kStripBottom = 18;

  explicit ColorPopupButton(int id) : XTPActionPopup(id) {}

  // A Params<unsigned long>: 0 is no colour; the top byte is dropped but for 0xFF000000 itself.
  void Refresh(const ActionParams& params) override;

  bool HasColor() const { return hasColor_; }
  std::uint32_t GetColor() const { return color_; }

 private:
  std::uint32_t color_ = 0;
  bool hasColor_ = false;
};

}  // namespace Command
