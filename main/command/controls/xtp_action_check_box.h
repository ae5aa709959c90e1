#pragma once
// A check box of a ribbon group bound to its command's action: ticked while the action is checked.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <memory>

#include "main/command/controls/xtp_action_button.h"

namespace Command {

class XTPActionCheckBox : public XTPActionButton {
 public:
  explicit XTPActionCheckBox(int id) : XTPActionButton(id) {}
  XTPActionCheckBox(std::shared_ptr<Action> action, int id) : XTPActionButton(std::move(action), id) {}
  XTPActionCheckBox() = default;

  std::unique_ptr<XTPActionButton> Clone() const override {
    auto copy = std::make_unique<XTPActionCheckBox>();
    copy->Copy(*this);
    return copy;
  }
};

}  // namespace Command
