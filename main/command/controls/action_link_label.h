#pragma once
// A label whose caption is markup text with a link; following the link runs the bound action.

#include <memory>

#include "main/command/controls/xtp_action_button.h"

namespace Command {

class ActionLinkLabel : public XTPActionButton {
 public:
  explicit ActionLinkLabel(int id) : XTPActionButton(id) {}
  ActionLinkLabel(std::shared_ptr<Action> action, int id) : XTPActionButton(std::move(action), id) {}
  ActionLinkLabel() = default;

  std::unique_ptr<XTPActionButton> Clone() const override {
    auto copy = std::make_unique<ActionLinkLabel>();
    copy->Copy(*this);
    return copy;
  }
};

}  // namespace Command
