#pragma once
// A check box of a ribbon group bound to its command's action: ticked while the action is checked.

#include <memory>

#include "main/command/xtp_action_button.h"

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
