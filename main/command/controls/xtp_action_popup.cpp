#include "main/command/controls/xtp_action_popup.h"

namespace Command {

XTPActionButton* XTPActionPopup::AddBarControl(std::unique_ptr<XTPActionButton> control) {
  if (!control) return nullptr;
  bar_.push_back(std::move(control));
  return bar_.back().get();
}

void XTPActionPopup::Copy(const XTPActionButton& source) {
  CopyState(source);
  if (const auto* popup = dynamic_cast<const XTPActionPopup*>(&source)) {
    barIconSize_ = popup->barIconSize_;
    bar_.clear();
    for (const auto& control : popup->bar_) bar_.push_back(control->Clone());
  }
  Attach();
}

std::unique_ptr<XTPActionButton> XTPActionPopup::Clone() const {
  // A popup of a derived kind (the colour popup) clones as a plain popup, without its strip.
  auto copy = std::make_unique<XTPActionPopup>(GetAction(), GetId());
  copy->Copy(*this);
  return copy;
}

}  // namespace Command
