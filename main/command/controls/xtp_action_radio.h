#pragma once
// A radio item of a drop-down bar bound to its command's action: checked while the action is.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <memory>

#include "main/command/controls/xtp_action_button.h"

namespace Command {

class XTPActionRadio : public XTPActionButton {
 public:
  explicit XTPActionRadio(int id) : XTPActionButton(id) {}
  XTPActionRadio(std::shared_ptr<Action> action, int id) : XTPActionButton(std::move(action), id) {}
  XTPActionRadio() = default;

  std::unique_ptr<XTPActionButton> Clone() const override {
    auto copy = std::make_unique<XTPActionRadio>();
    copy->Copy(*this);
    return copy;
  }
};

}  // namespace Command
