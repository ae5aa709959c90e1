#pragma once
// A popup whose main part runs its action while its arrow opens the drop-down bar.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <memory>

#include "main/command/controls/xtp_action_popup.h"

namespace Command {

class XTPActionSplitPopup : public XTPActionPopup {
 public:
  explicit XTPActionSplitPopup(int id) : XTPActionPopup(id) {}
  XTPActionSplitPopup(std::shared_ptr<Action> action, int id) : XTPActionPopup(std::move(action), id) {}
  XTPActionSplitPopup() = default;

  bool IsSplit() const override { return true; }
  std::unique_ptr<XTPActionButton> Clone() const override {
    auto copy = std::make_unique<XTPActionSplitPopup>(GetAction(), GetId());
    copy->Copy(*this);
    return copy;
  }
};

}  // namespace Command
