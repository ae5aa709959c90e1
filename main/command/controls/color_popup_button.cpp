#include "main/command/controls/color_popup_button.h"

#include "main/command/actions/action_params.h"

namespace Command {

void ColorPopupButton::Refresh(const ActionParams& params) {
  if (const auto* colour = AsParams<unsigned long>(params)) {
    const auto value = static_cast<std::uint32_t>(colour->value);
    hasColor_ = value != 0;
    color_ = value == 0xFF000000u ? value : (value & 0x00FFFFFFu);
  }
  // The bar redraws whatever came.
  Changed();
}

}  // namespace Command
